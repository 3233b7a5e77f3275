/*
 * Turns socket addresses and header text into plain strings that stand for a client or its
 * network, and opens the listening socket. The strings build on each other: peerOf unwraps an
 * address with plainAddress and cuts IPv6 to its /64, and networkOf widens such a result to a /48.
 * Nothing is shared between calls.
 */
#include "service/Network.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace service {
namespace {

/// The IPv6 address with all but its first bits cleared, or nothing for any other text.
std::optional<std::string> prefixOf(std::string_view address, size_t bits) {
    in6_addr ipv6{};
    // A zone, the part from "%" on, is cut off first, as inet_pton does not take one.
    if (inet_pton(AF_INET6, std::string(address.substr(0, address.find('%'))).c_str(), &ipv6) != 1)
        return std::nullopt;
    // Whole bytes are cleared, so bits must be a multiple of 8, up to 128: 64 keeps the first 8
    // bytes and clears the other 8.
    std::fill(std::begin(ipv6.s6_addr) + bits / 8, std::end(ipv6.s6_addr), 0);
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(AF_INET6, &ipv6, text, sizeof text);
    return fmt::format("{}/{}", text, bits);
}

/// Why a socket could not take an address: the common causes in the owner's words, and the rest as the system
/// words them.
std::string whyNotListening(int error) {
    constexpr struct {
        int error;
        const char* reason;
    } kReasons[] = {
        {EADDRINUSE, "the port is taken"},
        {EADDRNOTAVAIL, "the address is not one of this machine's"},
        {EACCES, "a port below 1024 needs the right to bind it"},
    };
    for (const auto& [known, reason] : kReasons)
        if (error == known)
            return reason;
    return std::strerror(error);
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

std::string peerOf(const std::string& address) {
    std::string plain = plainAddress(address);
    // Unwrapping must come first: an IPv4 address mapped into IPv6 differs from others only in its
    // last 4 bytes, which the /64 clears, so all such clients would become one.
    return prefixOf(plain, 64).value_or(plain);
}

std::string networkOf(const std::string& peer) {
    if (!peer.ends_with("/64"))
        return peer;
    // Drops the 3 characters of "/64" before parsing. One result covers 65536 peers, as 16 more
    // bits are cleared.
    return prefixOf(std::string_view(peer).substr(0, peer.size() - 3), 48).value_or(peer);
}

std::optional<std::string> lastForwarded(std::string_view forwardedFor) {
    std::string_view last = forwardedFor;
    // Without a comma, rfind gives npos, and adding 1 wraps it to 0, so the whole text stays. From
    // "a, b" this leaves " b", and the trimming below "b"; from "a," nothing is left.
    last.remove_prefix(std::min(last.size(), last.rfind(',') + 1));
    constexpr std::string_view kBlanks = " \t";
    last.remove_prefix(std::min(last.size(), last.find_first_not_of(kBlanks)));
    last.remove_suffix(last.size() - std::min(last.size(), last.find_last_not_of(kBlanks) + 1));
    if (last.empty())
        return std::nullopt;
    return std::string(last);
}

std::pair<std::string, std::string> numbersOf(const sockaddr* address) {
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "";
    const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    // The flags ask for numbers, so no name is looked up. If the call fails, both texts stay
    // empty.
    getnameinfo(address, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, port};
}

std::string numericAddress(const std::string& address) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0)
        throw std::runtime_error(fmt::format("{} is not an address", address));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    // Going through numbersOf gives the same spelling as a connection's address gets there, so
    // that the two can be compared as text.
    return numbersOf(found->ai_addr).first;
}

int listenOn(const std::string& host, int port) {
    const auto failure = [&](const std::string& reason) {
        return std::runtime_error(fmt::format("cannot listen on {}, port {}: {}", host, port, reason));
    };
    const addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int lookup = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        lookup != 0)
        throw failure(gai_strerror(lookup));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    int firstError = 0;
    for (const addrinfo* address = found; address; address = address->ai_next) {
        const int listener = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int yes = 1;
        // SO_REUSEADDR lets a restarted service bind while old connections on the port still
        // linger. The first address that works wins, and the caller must close the descriptor.
        if (listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            bind(listener, address->ai_addr, address->ai_addrlen) == 0 && listen(listener, SOMAXCONN) == 0)
            return listener;
        // Read before close, which may change errno. Only the first failure is reported, even when
        // later addresses fail for other reasons.
        firstError = firstError ? firstError : errno;
        if (listener >= 0)
            close(listener);
    }
    throw failure(whyNotListening(firstError));
}

} // namespace service
