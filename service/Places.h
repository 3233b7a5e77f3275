#pragma once

#include "service/Reports.h"
#include "service/Time.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace service {

/// Who gets a place at the service and who gives one up: the connections whose requests are on their way,
/// the logins and registrations that wait for a hash, and what is remembered of each address to choose
/// between them. It is told what happened and when, and answers what to do; the HTTP side carries that out.
class Places {
public:
    /// Names a connection for as long as it is open.
    using Id = std::uintptr_t;

    /// The places for connections whose requests are not whole, and for the requests that need no hash. A
    /// game sends one request at a time, and a few games may share an address.
    static constexpr unsigned kMostConnections = 256;
    static constexpr unsigned kMostConnectionsPerAddress = 16;
    /// The places for logins and registrations whose bodies are whole, which no other request gives up its
    /// place to: one hashed, one waiting for each address at most, so that one from an address with none
    /// waiting waits for 32 hashes at most.
    static constexpr unsigned kMostHashingPlaces = 32;
    static constexpr unsigned kMostHashingPlacesPerAddress = 2;
    /// From its connection, a request must be whole within this time, however steadily it trickles in.
    static constexpr std::chrono::seconds kPatience{10};
    /// How long what an address did is remembered, over one or two such spans, and how many addresses and
    /// networks each span remembers.
    static constexpr std::chrono::seconds kMemory{10};
    static constexpr size_t kMostRemembered = 4096;

    using Refusal = Reports::Refusal;

    /// A connection to cut, and why.
    struct Cut {
        Id connection;
        Refusal why;
    };

    /// A connection has opened from the address, which may be a proxy's. The connections to cut, which may be
    /// this one.
    std::vector<Cut> open(Id connection, const std::string& address, bool isFromProxy, Instant now);
    /// Its head is in, with the client that a proxy's connection names, if it names one: the connection
    /// counts as that client, else as the proxy. Why it is refused, if it is: the client has as many
    /// connections as it may.
    std::optional<Refusal> head(Id connection, const std::optional<std::string>& named);
    /// Whom its request counts for, once its head is in: an address, or a network of them.
    const std::string& clientOf(Id connection) const;

    /// What becomes of a login or a registration whose body is whole.
    struct HashingPlace {
        /// Why it has no hashing place, and is refused; nothing when it has one.
        std::optional<Refusal> refusal;
        /// A waiting one that gave up its place to it, and is refused as displaced.
        std::optional<Id> displaced;
    };
    /// Takes the hash of a waiting one back; false when its hash has begun.
    using Withdraw = std::function<bool(Id)>;
    /// A login from a home of its account, as its head found, comes before any stranger's.
    HashingPlace hash(Id connection, bool isHome, Instant now, const Withdraw& withdraw);
    /// The body of a request that needs no hash is whole, and it is worked on.
    void work(Id connection);
    /// Its hash is done, and its place free.
    void hashed(Id connection, Instant now);

    /// The connections whose requests are not whole by their deadlines, to be cut.
    std::vector<Id> late(Instant now);
    /// The next such deadline, if any request is on its way.
    std::optional<Instant> nextDeadline() const;
    /// The service has cut it for reasons of its own.
    void cut(Id connection);
    void close(Id connection);

private:
    struct Visit {
        /// As clientAt gives it: the connection's address, or once the head is in, the one that the proxy
        /// names.
        std::string client;
        Instant deadline;
        bool isFromProxy = false;
        /// Whether it is a login from a home of its account.
        bool isHome = false;
        /// Whether it is in its client's counts yet.
        bool isCounted = false;
        /// Whether its head or its body is still to come, and it may be cut.
        bool isWaitedFor = true;
        bool isCut = false;
        bool holdsHashingPlace = false;
        /// When it took its hashing place.
        Instant placed;
    };

    /// What a client has at the service.
    struct Counts {
        unsigned connections = 0;
        unsigned hashingPlaces = 0;
    };

    /// What each address or network did lately.
    class Memory {
    public:
        struct Record {
            unsigned cuts = 0;
            unsigned hashes = 0;
            /// Since when it has asked for a hash and had none done.
            std::optional<Instant> asking;
        };

        /// Past one span, the earlier is forgotten and the latest becomes the earlier.
        void forget(Instant now);
        /// Both spans together, and all nought for one not remembered.
        Record of(const std::string& key) const;
        /// Its record in the latest span; nothing when that span is full.
        Record* change(const std::string& key);
        /// It had a hash.
        void serve(const std::string& key);

    private:
        std::unordered_map<std::string, Record> latest;
        std::unordered_map<std::string, Record> earlier;
        Instant since{};
    };

    /// How strongly a login or a registration holds on to its hashing place, the stronger giving up one
    /// first: a stranger's before a home's, then by the hashes that its address's network and then its
    /// address have had lately and have on their way, then by how late the address began to ask for the one
    /// that it has not had. A stranger gains nothing by many accounts: a home is made only where a right
    /// password came from, an account has few, and each address keeps its own shares.
    using Claim = std::tuple<bool, unsigned, unsigned, Instant>;
    Claim claimOf(const Visit& visit, unsigned more, Instant now) const;

    bool count(Visit& visit);
    /// The connection that gives up its place when more hold one than there are.
    std::optional<Cut> makeRoom();
    void cutAndRemember(Visit& visit);
    void release(Visit& visit);

    std::unordered_map<Id, Visit> visits;
    std::unordered_map<std::string, Counts> clients;
    /// The hashing places that the clients of each network hold.
    std::unordered_map<std::string, unsigned> networks;
    unsigned hashingPlacesHeld = 0;
    Memory memory;
};

} // namespace service
