#pragma once

#include "engine/core/Shared.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// What a byte that belongs to no well-formed character stands for.
inline constexpr char32_t kReplacement = 0xFFFD;

/// One character of a text and the bytes that spell it.
struct Character {
    char32_t code;
    std::string_view bytes;
};

/// A control character (Unicode's Cc), which prints nothing of its own.
constexpr bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

/// A byte that belongs to no well-formed character, as `characters` gives it.
inline bool isStray(const Character& character) {
    return character.code == kReplacement && character.bytes.size() == 1;
}

/// Splits a text into its characters. Each stray byte is a `kReplacement` of its own.
std::vector<Character> characters(std::string_view text);

/// The text with each control character and stray byte written as an escape (\n, \x1b, \u009b, \xff), and
/// the backslash as \\, so that whatever it holds shows as one line of plain characters.
CIRRUS_SHARED std::string escaped(std::string_view text);

} // namespace engine::utf8
