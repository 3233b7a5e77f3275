#pragma once

#include <string>
#include <string_view>

namespace cirrus {

/// The MD5 of some bytes, as 32 lowercase hexadecimal digits.
std::string md5Hex(std::string_view bytes);

} // namespace cirrus
