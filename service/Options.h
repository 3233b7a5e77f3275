#pragma once

#include "service/Keys.h"
#include "service/Time.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace service {

/// What working out one password's Argon2id hash takes.
struct HashCost {
    unsigned long long passes = 2;
    size_t bytes = size_t(19) << 20;
};

/// How many hashes are worked out at once, whoever asks: a flood holds no more memory than this many take,
/// and the clients take turns.
inline constexpr size_t kHashesAtOnce = 1;

/// Where a service listens, and what it works with.
struct Options {
    std::filesystem::path dataFolder;
    Keys keys;
    std::string bindAddress = "127.0.0.1";
    /// 0 takes any free port.
    int port = 0;
    /// The address of a proxy in front, whose connections count as the client that each names last in its
    /// X-Forwarded-For header. Empty when there is none; then that header means nothing.
    std::string proxyAddress;
    Clock clock = std::chrono::system_clock::now;
    HashCost hashCost;
};

} // namespace service
