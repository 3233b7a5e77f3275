#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A POST. The address is sent as given.
struct HttpRequest {
    std::string url;
    std::string body;
};

/// How a transfer ended, as far as the network can tell.
enum class HttpOutcome {
    Answered,    ///< with a status, whatever it is
    Failed,      ///< for a reason that none of the others names
    Untrusted,   ///< the peer's certificate is not one that this computer trusts
    NoTrustFile, ///< the file of certificates to trust in place of the system's cannot be read
    /// The file of certificates to trust in place of the system's holds none that vouches for the peer's.
    OtherCertificate,
    UnknownName, ///< the host's name does not resolve
    Refused,     ///< nothing listens at the address
    TimedOut,    ///< the peer took too long to connect or to answer
    Garbled,     ///< what came back is not HTTP, or was cut off
    WantsTls,    ///< an http address, whose peer speaks https
    WantsPlain,  ///< an https address, whose peer speaks plain http
};

/// What came back for the request with this ticket. A failed transfer has an empty body, no status and no
/// wait.
struct HttpReply {
    int ticket = 0;
    std::string body;
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    /// How long the peer asks the client to wait before it asks again, from a Retry-After in whole seconds; 0
    /// without one, or with one that gives a date.
    std::chrono::seconds retryAfter{0};
    /// The variable that named the file of certificates trusted in place of the system's; empty when none
    /// did.
    std::string_view trustFileVariable;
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
