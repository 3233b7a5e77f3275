#pragma once

#include "engine/io/HttpClient.h"

#include <chrono>
#include <memory>

namespace engine {

/// How long a request waits for its peer.
struct HttpTimeouts {
    std::chrono::seconds connect{30};
    std::chrono::seconds read{60};
};

/// Speaks http and https on a thread of its own. Requests run side by side, redirects are not followed, and
/// those still open when it is destroyed are dropped at once. As the curl tool does, it trusts the
/// certificates in the file that CURL_CA_BUNDLE or else SSL_CERT_FILE names when it is made, in place of the
/// system's.
class CurlHttpClient final : public HttpClient {
public:
    /// A longer reply counts as a failed transfer.
    static constexpr std::size_t kMostReplyBytes = 1 << 20;

    explicit CurlHttpClient(HttpTimeouts timeouts = {});
    ~CurlHttpClient() override;

    void send(int ticket, HttpRequest request) override;
    std::optional<HttpReply> poll() override;

private:
    class Worker;
    std::unique_ptr<Worker> worker;
};

} // namespace engine
