#pragma once

#include "service/Time.h"

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

/// Tells whoever runs the service whom it refuses, how often, and what that usually means, without a path: a
/// line for a client at its first refusal, then at most one a minute with the count since; at most 20 such
/// lines a minute in all, with the rest summed up in one. It keeps a bounded number of clients, however many
/// there are. Threads may share it.
class Reports {
public:
    using Print = std::function<void(std::string_view line)>;

    /// Why a request was refused, as the rules name it.
    enum class Refusal {
        /// A signature or a score digest that is not this service's, answered 1005.
        Signature,
        /// Every place for a connection was taken, and its address held the most of them.
        NoConnectionPlace,
        /// Its address, or the client that a proxy names, held as many connections, or as many logins and
        /// registrations waiting for their hashes, as one may.
        OwnShareTaken,
        /// A login or a registration found every place for hashing taken, by addresses hashed less lately.
        NoHashingPlace,
        /// A waiting login or registration gave its place up to a newcomer from an address hashed less
        /// lately.
        Displaced,
        /// A login for a name that waits after wrong passwords.
        NameWaits,
        /// A registration from a client that has made as many accounts this hour as it may.
        SignUpsSpent,
        /// A request that had to write waited its whole time for another process's lock on the file.
        FileLocked,
    };
    static constexpr size_t kRefusals = size_t(Refusal::FileLocked) + 1;

    static constexpr auto kInterval = std::chrono::minutes(1);
    static constexpr size_t kMostLines = 20;
    static constexpr size_t kMostClients = 1024;

    /// Each line goes to the printer, which by default writes it on standard error.
    explicit Reports(Print printer = {});

    /// The client is an address as the service counts it: behind a proxy, the one that the proxy names.
    void refused(Refusal refusal, const std::string& client, Instant now);

private:
    using Counts = std::array<unsigned, kRefusals>;

    struct Client {
        Instant lastLine;
        /// The refusals since that line, of each kind.
        Counts unsaid{};
    };

    bool mayPrint(Instant now);
    void keepRoom();
    void sumUp(Instant now);

    Print print;
    std::mutex mutex;
    std::unordered_map<std::string, Client> clients;
    /// When the latest lines were printed, at most kMostLines of them.
    std::deque<Instant> lines;
    /// The refusals that no line has named, since the first of them.
    unsigned rest = 0;
    Instant restSince;
};

} // namespace service
