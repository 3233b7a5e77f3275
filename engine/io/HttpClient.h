#pragma once

#include <optional>
#include <string>

namespace engine {

/// A POST. The address is sent as given.
struct HttpRequest {
    std::string url;
    std::string body;
};

/// What came back for the request with this ticket. A failed transfer has an empty body.
struct HttpReply {
    int ticket = 0;
    std::string body;
};

/// The seam to the network. Neither call waits, and every request gets exactly one reply.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual void send(int ticket, HttpRequest request) = 0;

    /// The next reply, in the order in which they completed.
    virtual std::optional<HttpReply> poll() = 0;
};

} // namespace engine
