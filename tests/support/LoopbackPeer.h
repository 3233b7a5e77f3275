#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <future>
#include <optional>
#include <string>

/// A server on this computer that reads one request, answers with the given bytes and hangs up.
class LoopbackPeer {
public:
    /// Without an answer it takes the connection and stays silent.
    explicit LoopbackPeer(std::optional<std::string> answer) {
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener, generic, length) != 0 || listen(listener, 1) != 0 ||
            getsockname(listener, generic, &length) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        if (answer)
            received = std::async(std::launch::async, &LoopbackPeer::serve, this, std::move(*answer));
    }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;
    ~LoopbackPeer() {
        shutdown(listener, SHUT_RDWR);
        received = {};
        close(listener);
    }

    /// A well-formed answer.
    static std::string answerWith(const std::string& body, const std::string& status = "200 OK") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)); }

    /// Waits for the request, and gives all its bytes.
    std::string request() { return received.get(); }

private:
    std::string serve(const std::string& answer) const {
        const int connection = accept(listener, nullptr, nullptr);
        std::string request;
        const auto readMore = [&] {
            std::array<char, 4096> bytes{};
            const ssize_t count = read(connection, bytes.data(), bytes.size());
            request.append(bytes.data(), std::max<ssize_t>(count, 0));
            return count > 0;
        };
        readMore();
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        shutdown(connection, SHUT_WR);
        while (readMore()) {
        }
        close(connection);
        return request;
    }

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::future<std::string> received;
};
