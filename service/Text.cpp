#include "service/Text.h"

#include <fmt/format.h>
#include <openssl/asn1.h>
#include <openssl/evp.h>

#include <array>
#include <charconv>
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

std::optional<size_t> printableLength(std::string_view text) {
    size_t length = 0;
    for (; !text.empty(); ++length) {
        unsigned long character = 0;
        const int size =
            UTF8_getc(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()), &character);
        const bool isControl = character < 0x20 || (character >= 0x7f && character < 0xa0);
        if (size <= 0 || isControl || character > 0x10ffff)
            return std::nullopt;
        text.remove_prefix(size);
    }
    return length;
}

} // namespace service
