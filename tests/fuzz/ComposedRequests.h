#pragma once

#include "service/Addresses.h"
#include "service/Keys.h"
#include "service/Protocol.h"
#include "service/Text.h"
#include "tests/fuzz/Fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace fuzz {

using namespace std::string_view_literals;

/// The signature that the service wants in the body of a configuration sent to the host and path.
inline std::string configurationSignature(const service::Keys& keys, std::string_view host,
                                          std::string_view path) {
    return service::md5(fmt::format("http://{}{}{}", host, path, keys.secretKey));
}

/// Requests to the service composed from the protocol's fields, so that a mutation changes one name,
/// password, e-mail address, score or signature and leaves the request around it whole. A request is a field
/// for its kind, whose first byte is one of kKinds (any other counts as one of them too) and whose second, if
/// any, picks the address that it comes from, then one field for
/// each text that it sends (an e-mail address takes two, around its @). A text's bytes stand for characters:
/// printable ASCII for itself, three low bytes for texts that let two fields of a request agree (the latest
/// name given, the latest password, and what the service wants here: a login's digest of that password, an
/// upload's or a configuration's right signature), and every other byte for one character of kCharacters. So
/// the length of a text in characters is about its length in bytes of input, while its length in bytes of
/// UTF-8 is whatever its characters make it.
class ComposedRequests {
public:
    static constexpr std::string_view kKinds = "rlugc";
    static constexpr char kLatestName = '\x01';
    static constexpr char kLatestPassword = '\x02';
    static constexpr char kWanted = '\x03';

    explicit ComposedRequests(const service::Keys& keys) : keys(keys) {}

    service::Protocol::Request next(Fields& input) {
        const std::string kind = input.field();
        service::Protocol::Request made = ofKind(kind, input);
        if (kind.size() > 1)
            made.client = clients()[static_cast<unsigned char>(kind[1]) % clients().size()];
        return made;
    }

private:
    /// Where requests whose kind has a second byte come from, as the service names them (the others come from
    /// no address at all): two IPv4 addresses, one of them also in its IPv6 form, and two addresses of one
    /// IPv6 /64 beside one of another.
    static const std::array<std::string, 6>& clients() {
        static const std::array<std::string, 6> made = [] {
            std::array<std::string, 6> clients;
            std::ranges::transform(std::array{"192.0.2.7", "::ffff:192.0.2.7", "198.51.100.9",
                                              "2001:db8:0:1::5", "2001:db8:0:1::9", "2001:db8:0:2::5"},
                                   clients.begin(),
                                   [](const char* address) { return service::clientAt(address); });
            return clients;
        }();
        return made;
    }

    service::Protocol::Request ofKind(const std::string& kind, Fields& input) {
        const size_t chosen = kind.empty() ? 0 : kKinds.find(kind[0]);
        switch (chosen == kKinds.npos ? static_cast<unsigned char>(kind[0]) % kKinds.size() : chosen) {
        case 0: return registration(input);
        case 1: return login(input);
        case 2: return upload(input);
        case 3:
            return {.host = "h",
                    .path =
                        fmt::format("{}/ranking/getRanks/SkyGlider/worldlb/uid1/0/30", service::kBasePath)};
        default: return configuration(input);
        }
    }

    /// Scripts that names are written in, and the characters that make names look alike, show nothing, or
    /// are no characters at all.
    static constexpr std::array kCharacters = {
        // Latin with accents, ligatures and a title-case digraph.
        "\u00e9"sv, "\u00c5"sv, "\u00df"sv, "\u0142"sv, "\u00f1"sv, "\u01c5"sv, "\ufb01"sv,
        // Combining marks: nonspacing, enclosing, spacing.
        "\u0301"sv, "\u0308"sv, "\u20dd"sv, "\u093f"sv, "\u0345"sv,
        // Cyrillic and Greek, the first of each like a Latin letter.
        "\u0430"sv, "\u043e"sv, "\u0456"sv, "\u0414"sv, "\u0451"sv, "\u03bf"sv, "\u0391"sv, "\u03b1"sv,
        "\u03a9"sv, "\u1f00"sv,
        // CJK, kana, Hangul, a character beyond the first plane, a full-width letter.
        "\u4e00"sv, "\u4e2d"sv, "\u3042"sv, "\u30a2"sv, "\ud55c"sv, "\U00020000"sv, "\uff21"sv,
        // Emoji, a skin tone, a regional indicator, and what joins or styles them.
        "\U0001f680"sv, "\U0001f44d"sv, "\U0001f3fd"sv, "\U0001f1eb"sv, "\u2764"sv, "\u200d"sv, "\ufe0f"sv,
        "\U000e0100"sv,
        // Lookalikes of Latin letters.
        "\u2170"sv, "\U0001d41a"sv, "\u0251"sv, "\u2113"sv, "\u13a0"sv, "\u0d20"sv,
        // Right-to-left scripts, a digit that is not ASCII, and scripts with marks of their own.
        "\u05d0"sv, "\u0639"sv, "\u0663"sv, "\u0e01"sv, "\u0915"sv,
        // Blanks, and what takes no room or turns the text around.
        "\u00a0"sv, "\u2003"sv, "\u3000"sv, "\u2800"sv, "\u1680"sv, "\u200a"sv, "\u200b"sv, "\u00ad"sv,
        "\u3164"sv, "\u115f"sv, "\u202e"sv, "\u200f"sv, "\u2066"sv, "\u2028"sv, "\u2029"sv,
        // Private, unassigned and noncharacters, and the replacement character.
        "\ue000"sv, "\U0010fffd"sv, "\u0378"sv, "\uffff"sv, "\ufdd0"sv, "\ufffd"sv,
        // Controls.
        "\0"sv, "\x07"sv, "\u0085"sv,
        // No UTF-8: a lone byte of each kind, a surrogate, beyond the last code point, too long, cut short.
        "\xff"sv, "\xc3"sv, "\x80"sv, "\xed\xa0\x80"sv, "\xf4\x90\x80\x80"sv, "\xc0\xaf"sv, "\xe4\xb8"sv};

    /// Enough for an e-mail address, of two texts, to pass its bound of 254 characters, or to keep within it
    /// while its bytes pass it. A text is cut there, since repeated names would otherwise grow without bound
    /// from one request to the next, and long paths take most of an input's time.
    static constexpr size_t kLongestText = 256;

    /// A text from the next field; kWanted in it stands for the wanted text.
    std::string text(Fields& input, std::string_view wanted = {}) const {
        std::string made;
        for (const char byte : input.field()) {
            if (made.size() >= kLongestText)
                break;
            const auto code = static_cast<unsigned char>(byte);
            if (byte == kLatestName)
                made += latestName;
            else if (byte == kLatestPassword)
                made += latestPassword;
            else if (byte == kWanted)
                made += wanted;
            else if (code >= 0x20 && code < 0x80)
                made += byte;
            else
                made += kCharacters[(code >= 0x80 ? code - 0x80 : code + 0x80) % kCharacters.size()];
        }
        made.resize(std::min(made.size(), kLongestText));
        return made;
    }

    /// The text as one segment of a path.
    static std::string segment(std::string_view text) {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        std::string encoded;
        for (const char byte : text) {
            const auto code = static_cast<unsigned char>(byte);
            if (std::isalnum(code) || "-._~"sv.find(byte) != std::string_view::npos)
                encoded += byte;
            else
                encoded += {'%', kDigits[code >> 4], kDigits[code & 0xf]};
        }
        return encoded;
    }

    std::string name(Fields& input) {
        latestName = text(input);
        return latestName;
    }

    /// The name, the password, and the e-mail address's part before its @ and after it.
    service::Protocol::Request registration(Fields& input) {
        const std::string named = name(input);
        latestPassword = text(input);
        const std::string local = text(input);
        const std::string email = fmt::format("{}@{}", local, text(input));
        return {.host = "h",
                .path = fmt::format("{}/customer/regist/{}/{}/{}/null", service::kBasePath, segment(named),
                                    segment(latestPassword), segment(email))};
    }

    service::Protocol::Request login(Fields& input) {
        const std::string named = name(input);
        return {.host = "h",
                .path = fmt::format("{}/customer/auth/{}/{}", service::kBasePath, segment(named),
                                    segment(text(input, service::md5(latestPassword))))};
    }

    /// The name, then the two texts that should repeat it, the score, and the signature.
    service::Protocol::Request upload(Fields& input) {
        const std::string named = name(input);
        const std::string again = text(input);
        const std::string score = text(input);
        const std::string last = text(input);
        const std::string signature = text(input, service::scoreDigest(keys, named, score));
        return {.host = "h",
                .path = fmt::format("{}/ranking/score/SkyGlider/worldlb/{}/{}/{}/{}/{}/null",
                                    service::kBasePath, segment(named), segment(again), segment(score),
                                    segment(last), segment(signature))};
    }

    /// The host, the application's id, the model, and the body.
    service::Protocol::Request configuration(Fields& input) {
        service::Protocol::Request request{.host = text(input)};
        const std::string appId = text(input);
        request.path = fmt::format("{}/serviceconf/getModelConf/{}/{}", service::kBasePath, segment(appId),
                                   segment(text(input)));
        request.body = text(input, configurationSignature(keys, request.host, request.path));
        return request;
    }

    const service::Keys& keys;
    std::string latestName;
    std::string latestPassword;
};

} // namespace fuzz
