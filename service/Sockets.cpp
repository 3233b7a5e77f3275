#include "service/Sockets.h"

#include <fmt/format.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace service {
namespace {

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

std::pair<std::string, std::string> numbersOf(const sockaddr* address) {
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "";
    const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(address, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, port};
}

std::string numericAddress(const std::string& address) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0)
        throw std::runtime_error(fmt::format("{} is not an address", address));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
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
        if (listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            bind(listener, address->ai_addr, address->ai_addrlen) == 0 && listen(listener, SOMAXCONN) == 0)
            return listener;
        firstError = firstError ? firstError : errno;
        if (listener >= 0)
            close(listener);
    }
    throw failure(whyNotListening(firstError));
}

} // namespace service
