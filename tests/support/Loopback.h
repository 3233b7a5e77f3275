#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

/// A plain TCP client for the loopback network, which can come from any of its addresses and behave as badly
/// as it likes.
class LoopbackClient {
public:
    /// Connects from the address, such as "127.0.0.2", to the port on 127.0.0.1; from an IPv6 address, such
    /// as one of a prefix routed to loopback, to the port on ::1.
    LoopbackClient(const char* from, int port) {
        const bool isIpv6 = std::string_view(from).find(':') != std::string_view::npos;
        socket = ::socket(isIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{.sin_family = AF_INET};
        sockaddr_in6 address6{.sin6_family = AF_INET6};
        sockaddr* const named =
            isIpv6 ? reinterpret_cast<sockaddr*>(&address6) : reinterpret_cast<sockaddr*>(&address);
        const socklen_t size = isIpv6 ? sizeof address6 : sizeof address;
        if (socket < 0 ||
            inet_pton(named->sa_family, from,
                      isIpv6 ? static_cast<void*>(&address6.sin6_addr)
                             : static_cast<void*>(&address.sin_addr)) != 1 ||
            bind(socket, named, size) != 0) {
            close(socket);
            throw std::runtime_error(std::string("cannot connect from ") + from);
        }
        address.sin_port = htons(port);
        address6.sin6_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        address6.sin6_addr = in6addr_loopback;
        isOpen = connect(socket, named, size) == 0;
    }
    LoopbackClient(LoopbackClient&& other) noexcept : socket(other.socket), isOpen(other.isOpen) {
        other.socket = -1;
    }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;
    LoopbackClient& operator=(LoopbackClient&&) = delete;
    ~LoopbackClient() {
        if (socket >= 0)
            close(socket);
    }

    /// False once the other end has shut the connection.
    bool send(std::string_view bytes) {
        while (isOpen && !bytes.empty()) {
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            isOpen = sent > 0;
            bytes.remove_prefix(sent > 0 ? sent : 0);
        }
        return isOpen;
    }

    /// All that arrives until the other end closes, or until it falls silent for the time given.
    std::string receive(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        std::string received;
        char buffer[4096];
        pollfd readable{socket, POLLIN, 0};
        while (poll(&readable, 1, int(patience.count())) == 1) {
            const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            received.append(buffer, count);
        }
        return received;
    }

    /// True when the other end has closed the connection, without waiting: a refusal that it sent first is
    /// read and passed over.
    bool hasEnded() {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        }
        return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int socket;
    bool isOpen = false;
};

/// A whole exchange: the reply, or the empty text when the connection was refused.
inline std::string exchange(const char* from, int port, std::string_view request) {
    LoopbackClient client(from, port);
    client.send(request);
    return client.receive();
}

/// A POST of the path with no body, as the game sends it.
inline std::string postRequest(std::string_view path) {
    return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
}

/// What a process holds in memory, in KiB.
inline long residentKiB(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    throw std::runtime_error("no such process");
}

/// The body of an HTTP reply.
inline std::string bodyOf(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == reply.npos ? "" : reply.substr(end + 4);
}

constexpr size_t kFloodBytes = 50 << 20;
/// What a service may grow by while it refuses a flood.
constexpr long kMostGrowthKiB = 16 << 10;

struct Flood {
    /// The most that the process's memory was seen to grow by.
    long growthKiB;
    size_t sentBytes;
};

/// Sends the head, then the filler over and over, until the other end shuts the connection or 50 MiB are
/// sent.
inline Flood flood(pid_t process, int port, std::string_view head, std::string_view filler) {
    const long before = residentKiB(process);
    long highest = before;
    LoopbackClient client("127.0.0.2", port);
    size_t sent = head.size();
    for (client.send(head); sent < kFloodBytes && client.send(filler); sent += filler.size())
        if (sent % (1 << 20) < filler.size())
            highest = std::max(highest, residentKiB(process));
    client.receive(std::chrono::seconds(1));
    return {std::max(highest, residentKiB(process)) - before, sent};
}
