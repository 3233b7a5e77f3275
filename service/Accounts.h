#pragma once

#include "service/Log.h"
#include "service/Options.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace service {

/// A write that waited its whole timeout for another process's lock on the accounts' file, or a read on the
/// event loop's thread, which never waits, that met one.
struct FileLocked : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A write that the accounts' file refused, being read-only or on a full disk. The log has said so already.
struct FileUnwritable : std::runtime_error {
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

    /// How a read meets another process's lock on the file. The event loop's thread never waits: it is
    /// refused with `FileLocked` instead.
    enum class Reading { MayWait, AtOnce };

    /// Warns on stderr when the file can be read but not written, being read-only or on a full disk: the
    /// ranking can still be served. Says too when the key of the homes' digests is not the one that made
    /// those kept in the file.
    explicit Accounts(const std::filesystem::path& file, HashCost hashCost = {});
    /// Writes what the file could not take before, if it takes it now.
    ~Accounts();

    /// False when the name is taken, or would be taken for one that is. Only an Argon2id hash of the digest
    /// is kept. Throws `FileLocked` or `FileUnwritable` when the file does not take the account.
    bool add(const std::string& name, const std::string& passwordDigest);

    /// Takes one hash, whether or not there is such an account. A hash kept at another cost is replaced by
    /// one at this cost.
    bool verify(const std::string& name, const std::string& passwordDigest);

    /// Keeps the score if it is the account's best; false when there is no such account. Throws `FileLocked`
    /// or `FileUnwritable` when the file does not take it.
    bool submitScore(const std::string& name, int score);

    /// The best scores from the top; of equal ones, the one that was reached first.
    std::vector<Rank> top(int count);

    /// Nothing when the name has no account. The client is a home if a right login or the registration came
    /// from it since the first moment; a tally counts the wrong passwords since the second. What the file
    /// could not take yet counts as well.
    std::optional<Standing> standing(const std::string& name, const std::string& client, Moment homesSince,
                                     Moment guessesSince, Reading reading = Reading::MayWait);
    /// Adds a wrong password to the tally that the standing of the client counts in: in the file itself,
    /// so that services that share it lose none. One that the file does not take is kept in memory and
    /// written with the next tally that it takes.
    void countWrong(const std::string& name, const std::string& client, const Standing& standing, Moment now,
                    Moment guessesSince);
    /// Writes what the file has not taken yet, if there is any and the file takes it now.
    void catchUp();
    /// After a right login or the registration from the client: clears the tally that it counted in, and
    /// keeps the client as a home, forgetting those not used since the moment and, beyond the most, those
    /// used least lately. Kept in memory, as a wrong password is, when the file does not take it.
    void makeHome(const std::string& name, const std::string& client, Moment now, Moment since, int most);

private:
    /// Lets a few in at a time, in the order in which they asked. A plain mutex may go back to the thread
    /// that has just let it go, again and again, and so to the same client.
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

    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    /// A right login whose home the file has not taken yet.
    struct HomeMade {
        Moment at;
        Moment since;
        int most;
    };

    /// What the file has not taken yet of one tally, a home's or the strangers'.
    struct Unwritten {
        unsigned wrong = 0;
        Moment latest;
        /// Its wrong passwords count from before this moment no more.
        Moment guessesSince;
        /// Whether the file's count was cleared before these were counted.
        bool replaces = false;
        std::optional<HomeMade> homeMade;
    };

    /// The name and the digest of the home, or "" for the strangers.
    using TallyKey = std::pair<std::string, std::string>;

    std::string hash(const std::string& passwordDigest);
    /// Only a keyed digest of an address is kept, never the address.
    std::string homeOf(const std::string& client) const;
    /// Says in one line when the homes kept in the file were made with another key than the file's.
    void checkHomeKey(const std::filesystem::path& keyFile, bool isKeyNew);

    /// Tells what the file refused, once a minute for each kind, and throws it as `FileLocked` or
    /// `FileUnwritable`.
    [[noreturn]] void refuse(const std::runtime_error& error, int code);
    /// Runs the work on the connection, whose lock the caller holds. A lock that another process holds
    /// refuses it with `FileLocked`, which is told unless the connection is the event loop's.
    template <typename Work>
    auto read(sqlite3* connection, const Work& work) -> decltype(work());

    /// Runs the work as one step on the writer, after what the file has not taken yet; whoever calls holds
    /// the writer's lock. What the file refuses is refused.
    template <typename Work>
    auto write(const Work& work) -> decltype(work());
    /// Writes the work on a tally, or, when the file does not take it now, makes the change to what is kept
    /// for later.
    template <typename Work, typename Change>
    void writeTally(const Work& work, const Change& change);
    /// Whoever calls holds the writer's lock.
    void writeUnwritten();

    const std::filesystem::path file;
    const HashCost hashCost;
    /// Writes wait for other processes' locks up to a timeout; the readers, in the file's write-ahead log,
    /// never wait for a write. The event loop's thread reads on a connection of its own.
    Connection writer;
    Connection reader;
    Connection glance;
    std::mutex writerMutex;
    std::mutex readerMutex;
    std::mutex glanceMutex;
    /// Since the latest write that met another process's lock: writes then try at once, until one is taken.
    bool isLocked = false;
    /// Since the file refused a write, until it takes one again.
    bool isRefusing = false;
    Warnings warnings;
    /// Only names that have accounts are kept here, so this grows with the accounts and their homes alone.
    std::mutex unwrittenMutex;
    std::map<TallyKey, Unwritten> unwritten;
    /// A hash takes its cost's bytes while it is worked out, so only a few are at a time.
    FairGate hashGate;
    /// What a login for an unknown name is checked against, so that it takes as long as a wrong password.
    std::once_flag hasUnknownHash;
    std::string unknownHash;
    /// The service's own: the players hold its other keys.
    std::array<unsigned char, 32> homeKey;
};

} // namespace service
