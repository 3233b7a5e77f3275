#pragma once

#include "engine/io/CurlHttpClient.h"

#include <thread>

namespace cirrus::playtest {

/// Real HTTP, for which the game's step waits, so that no test races a reply.
class PatientNetwork final : public HttpClient {
public:
    explicit PatientNetwork(HttpTimeouts timeouts = {}) : real(timeouts) {}

    void send(int ticket, HttpRequest request) override {
        real.send(ticket, std::move(request));
        ++open;
    }

    std::optional<HttpReply> poll() override {
        for (; open > 0; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
            if (std::optional<HttpReply> reply = real.poll()) {
                --open;
                return reply;
            }
        }
        return std::nullopt;
    }

private:
    CurlHttpClient real;
    int open = 0;
};

} // namespace cirrus::playtest
