/*
 * Reduces address texts to the keys that group clients. An IPv4 address in IPv6 form is unwrapped
 * before any cut to a prefix, and networkOf widens what clientAt returned, knowing IPv6 by its
 * "/64" ending.
 */
#include "service/Addresses.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>

namespace service {
namespace {

/// The IPv6 address with all but its first bits cleared, or nothing for any other text.
std::optional<std::string> prefixOf(std::string_view address, size_t bits) {
    in6_addr ipv6{};
    // inet_pton takes no zone, so fe80::1%eth0 is parsed as fe80::1.
    if (inet_pton(AF_INET6, std::string(address.substr(0, address.find('%'))).c_str(), &ipv6) != 1)
        return std::nullopt;
    // Clears whole bytes, so bits must be a multiple of 8, up to 128; 48 keeps the first 6 bytes.
    std::fill(std::begin(ipv6.s6_addr) + bits / 8, std::end(ipv6.s6_addr), 0);
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(AF_INET6, &ipv6, text, sizeof text);
    return fmt::format("{}/{}", text, bits);
}

} // namespace

std::string plainAddress(const std::string& address) {
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, address.c_str(), &ipv6) != 1 || !IN6_IS_ADDR_V4MAPPED(&ipv6))
        return address;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &ipv6.s6_addr[12], text, sizeof text);
    return text;
}

std::string clientAt(const std::string& address) {
    std::string plain = plainAddress(address);
    // Without the unwrapping, all mapped IPv4 addresses would share the prefix ::/64.
    return prefixOf(plain, 64).value_or(plain);
}

std::string networkOf(const std::string& client) {
    if (!client.ends_with("/64"))
        return client;
    // 2001:db8:1:2::/64 becomes 2001:db8:1::/48.
    return prefixOf(std::string_view(client).substr(0, client.size() - 3), 48).value_or(client);
}

std::optional<std::string> lastForwarded(std::string_view forwardedFor) {
    std::string_view last = forwardedFor;
    // Without a comma, npos + 1 wraps to 0 and the whole text stays.
    last.remove_prefix(std::min(last.size(), last.rfind(',') + 1));
    constexpr std::string_view kBlanks = " \t";
    last.remove_prefix(std::min(last.size(), last.find_first_not_of(kBlanks)));
    last.remove_suffix(last.size() - std::min(last.size(), last.find_last_not_of(kBlanks) + 1));
    if (last.empty())
        return std::nullopt;
    return std::string(last);
}

} // namespace service
