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

/// The number of characters; nothing if the text is not UTF-8 or holds a control character.
std::optional<size_t> printableLength(std::string_view text);

} // namespace service
