#pragma once

#include "service/Options.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace service {

/// A write that waited its whole timeout for another process's lock on the accounts' file.
struct FileLocked : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The registered players and their best scores, kept in an SQLite file. Threads may share it.
class Accounts {
public:
    struct Rank {
        std::string name;
        int score;
    };

    /// Wrong passwords, and when the latest came.
    struct Tally {
        unsigned wrong = 0;
        Moment latest;
    };

    /// What a login to an account from an address counts in. A home of the account is an address that it was
    /// registered or logged in right from lately; each has a tally of its own, and all other addresses share
    /// the strangers'.
    struct Standing {
        bool isHome = false;
        Tally tally;
    };

    /// Warns once on stderr when the file can be read but not written, being read-only or on a full disk: the
    /// ranking can still be served.
    explicit Accounts(const std::filesystem::path& file, HashCost hashCost = {});

    /// False when the name is taken, or would be taken for one that is. Only an Argon2id hash of the digest
    /// is kept.
    bool add(const std::string& name, const std::string& passwordDigest);

    /// Takes one hash, whether or not there is such an account. A hash kept at another cost is replaced by
    /// one at this cost.
    bool verify(const std::string& name, const std::string& passwordDigest);

    /// Keeps the score if it is the account's best; false when there is no such account.
    bool submitScore(const std::string& name, int score);

    /// The best scores from the top; of equal ones, the one that was reached first.
    std::vector<Rank> top(int count);

    /// Nothing when the name has no account. The client is a home if a right login or the registration came
    /// from it since the moment.
    std::optional<Standing> standing(const std::string& name, const std::string& client, Moment since);
    /// Keeps the tally that the standing of the client counts in.
    void keepTally(const std::string& name, const std::string& client, const Standing& standing);
    /// After a right login or the registration from the client: clears the tally that it counted in, and
    /// keeps the client as a home, forgetting those not used since the moment and, beyond the most, those
    /// used least lately.
    void welcome(const std::string& name, const std::string& client, Moment now, Moment since, int most);

private:
    /// Lets a few in at a time, in the order in which they asked. A plain mutex may go back to the thread
    /// that has just let it go, again and again, and so to the same peer.
    class FairGate {
    public:
        explicit FairGate(unsigned long long width) : width(width) {}
        void lock();
        void unlock();

    private:
        const unsigned long long width;
        std::mutex mutex;
        std::condition_variable turn;
        unsigned long long asked = 0;
        unsigned long long served = 0;
    };

    std::string hash(const std::string& passwordDigest);
    /// Only a keyed digest of an address is kept, never the address.
    std::string homeOf(const std::string& client) const;
    /// Whoever asks holds the database's lock.
    bool isKept(const std::string& name);

    const HashCost hashCost;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::mutex databaseMutex;
    /// A hash takes its cost's bytes while it is worked out, so only a few are at a time.
    FairGate hashGate;
    /// What a login for an unknown name is checked against, so that it takes as long as a wrong password.
    std::once_flag hasUnknownHash;
    std::string unknownHash;
    /// The service's own: the players hold its other keys.
    std::array<unsigned char, 32> homeKey;
};

} // namespace service
