/*
 * Decodes UTF-8 strictly and builds printable escapes from the result. `characters` cuts the text
 * up one character at a time, and `escaped` chooses a spelling for each. Malformed input never
 * fails: it advances by a single byte, so decoding resumes at the very next one.
 */
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <array>
#include <bit>

namespace engine::utf8 {
namespace {

// The text must not be empty.
Character firstCharacter(std::string_view text) {
    const Character stray{kReplacement, text.substr(0, 1)};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The leading ones of the first byte give the length: 0xE2 is 1110 0010, so three bytes. A
    // single one marks a continuation byte, which can't start a character.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return {lead, stray.bytes};
    if (length == 1 || length > 4 || length > text.size())
        return stray;

    // Drops the length bits. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x7FU >> length);
    for (const char next : text.substr(1, length - 1)) {
        const auto byte = static_cast<unsigned char>(next);
        if (std::countl_one(byte) != 1)
            return stray;
        code = code << 6 | (byte & 0x3FU);
    }

    // The least code that needs each length. C0 AF would spell 0x2F in two bytes, which is below
    // 0x80, so both bytes come out as strays.
    constexpr std::array<char32_t, 5> kLeastOfLength{0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kLeastOfLength[length] || code > 0x10FFFF || isSurrogate)
        return stray;
    return {code, text.substr(0, length)};
}

} // namespace

// The views point into `text`, which must outlive the result.
std::vector<Character> characters(std::string_view text) {
    std::vector<Character> result;
    while (!text.empty()) {
        result.push_back(firstCharacter(text));
        text.remove_prefix(result.back().bytes.size());
    }
    return result;
}

std::string escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const Character& character : characters(text)) {
        const auto [code, bytes] = character;
        if (isStray(character))
            result += fmt::format("\\x{:02x}", static_cast<unsigned char>(bytes[0]));
        else if (code == '\\')
            result += "\\\\";
        else if (code == '\n')
            result += "\\n";
        else if (code == '\r')
            result += "\\r";
        else if (code == '\t')
            result += "\\t";
        else if (isControl(code))
            result += code < 0x80 ? fmt::format("\\x{:02x}", static_cast<unsigned>(code))
                                  : fmt::format("\\u{:04x}", static_cast<unsigned>(code));
        else
            result += bytes;
    }
    return result;
}

} // namespace engine::utf8
