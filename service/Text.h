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

/// Unicode's format characters (Cf), such as the bidirectional and the zero-width ones: unseen, they change
/// how the text around them looks.
bool isFormat(char32_t character);

/// A blank by Unicode's White_Space property.
bool isBlank(char32_t character);

} // namespace service
