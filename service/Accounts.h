#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace service {

/// The registered players and their best scores, kept in an SQLite file. Threads may share it.
class Accounts {
public:
    struct Rank {
        std::string name;
        int score;
    };

    explicit Accounts(const std::filesystem::path& file);

    /// False when the name is taken. Only an Argon2 hash of the digest is kept.
    bool add(const std::string& name, const std::string& passwordDigest);

    bool verify(const std::string& name, const std::string& passwordDigest);

    /// Keeps the score if it is the account's best; false when there is no such account.
    bool submitScore(const std::string& name, int score);

    /// The best scores from the top; of equal ones, the one that was reached first.
    std::vector<Rank> top(int count);

private:
    /// A lock had in the order in which it was asked for. A plain mutex may go back to the thread that has
    /// just let it go, again and again, and so to the same peer.
    class FairMutex {
    public:
        void lock();
        void unlock();

    private:
        std::mutex mutex;
        std::condition_variable turn;
        unsigned long long asked = 0;
        unsigned long long served = 0;
    };

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::mutex databaseMutex;
    /// A hash takes 64 MiB, so only one is worked out at a time.
    FairMutex hashMutex;
};

} // namespace service
