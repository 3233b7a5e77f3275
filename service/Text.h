#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace service {

/// The 32 lowercase hexadecimal digits of a text's MD5.
std::string md5(std::string_view text);

/// The segments of a path, decoded only after it is split, so that each may hold any character. Nothing if a
/// percent sign lacks its two digits.
std::optional<std::vector<std::string>> splitPath(std::string_view rawPath);

/// The characters of a text; nothing if it is not UTF-8 or holds a control character (Unicode's Cc).
std::optional<std::u32string> printableCharacters(std::string_view text);

/// What is unseen, or may be drawn as nothing, and changes how the text around it looks: Unicode's format
/// characters (Cf), such as the bidirectional and the zero-width ones; the default-ignorable ones, such as
/// the variation selectors and the Hangul fillers; the line and paragraph separators; and the code points
/// that are unassigned, the noncharacters among them.
bool isHidden(char32_t character);

/// A mark that combines with the character before it (Unicode's M).
bool isCombiningMark(char32_t character);

/// What a text looks like, by Unicode's confusable skeleton: two texts that could be taken for each other,
/// such as "alice" with a Latin or a Cyrillic "a", or "e" and a combining accent beside "é", have the same
/// one. Case and accents stay apart. Bytes that are not UTF-8 count as U+FFFD.
std::string skeleton(std::string_view text);

/// A character that takes room but shows nothing: a blank by Unicode's White_Space property, or the blank
/// braille pattern.
bool isBlank(char32_t character);

} // namespace service
