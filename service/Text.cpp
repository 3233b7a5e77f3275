#include "service/Text.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <unicode/uchar.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace service {

std::string md5(std::string_view text) {
    std::array<unsigned char, 16> digest;
    if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::optional<std::vector<std::string>> splitPath(std::string_view rawPath) {
    std::vector<std::string> segments(1);
    for (size_t i = 0; i < rawPath.size(); ++i) {
        if (rawPath[i] == '/') {
            segments.emplace_back();
        } else if (rawPath[i] == '%') {
            const std::string_view digits = rawPath.substr(i + 1, 2);
            unsigned char byte = 0;
            if (std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr - digits.data() !=
                2)
                return std::nullopt;
            segments.back() += char(byte);
            i += digits.size();
        } else {
            segments.back() += rawPath[i];
        }
    }
    return segments;
}

std::optional<std::u32string> printableCharacters(std::string_view text) {
    if (text.size() > INT32_MAX)
        return std::nullopt;
    const char* bytes = text.data();
    const auto length = int32_t(text.size());
    std::u32string characters;
    for (int32_t i = 0; i < length;) {
        UChar32 character = 0;
        U8_NEXT(bytes, i, length, character);
        if (character < 0 || u_charType(character) == U_CONTROL_CHAR)
            return std::nullopt;
        characters += char32_t(character);
    }
    return characters;
}

bool isHidden(char32_t character) {
    const auto code = UChar32(character);
    const auto type = UCharCategory(u_charType(code));
    return type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           type == U_UNASSIGNED || u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isCombiningMark(char32_t character) {
    return (U_GET_GC_MASK(UChar32(character)) & U_GC_M_MASK) != 0;
}

std::string skeleton(std::string_view text) {
    // Threads may share a checker that is not changed.
    static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> opened(uspoof_open(&status), uspoof_close);
        if (U_FAILURE(status))
            throw std::runtime_error(fmt::format("cannot compare names: {}", u_errorName(status)));
        return opened;
    }();
    if (text.size() > INT32_MAX)
        throw std::length_error("a name of over 2 GiB");
    std::string result(text.size(), '\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = uspoof_getSkeletonUTF8(checker.get(), 0, text.data(), int32_t(text.size()),
                                                      result.data(), int32_t(result.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(size_t(length));
            continue;
        }
        if (U_FAILURE(status))
            throw std::runtime_error(fmt::format("cannot compare names: {}", u_errorName(status)));
        result.resize(size_t(length));
        return result;
    }
}

bool isBlank(char32_t character) {
    constexpr char32_t kBrailleBlank = U'\u2800';
    return character == kBrailleBlank || u_isUWhiteSpace(UChar32(character));
}

} // namespace service
