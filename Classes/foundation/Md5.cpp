/*
 * Hashes the bytes in one OpenSSL call and prints each digest byte as two digits, so leading zeros
 * are kept: byte 10 becomes "0a".
 */
#include "Classes/foundation/Md5.h"

#include "engine/core/Error.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <array>

namespace cirrus {

std::string md5Hex(std::string_view bytes) {
    std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1)
        throw engine::Error("this computer's OpenSSL offers no MD5");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace cirrus
