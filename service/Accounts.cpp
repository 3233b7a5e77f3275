#include "service/Accounts.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace service {
namespace {

/// How long to wait for another process that uses the same file.
constexpr int kBusyMilliseconds = 2000;

constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS accounts (
        name TEXT PRIMARY KEY NOT NULL,
        password_hash TEXT NOT NULL,
        best_score INTEGER,
        best_order INTEGER  -- counts up with every new best of any account
    ))";

/// An SQL statement with its parameters bound. Texts are not copied, so they must outlive it.
class Statement {
public:
    template <typename... Values>
    Statement(sqlite3* database, const char* sql, const Values&... values) : database(database) {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr));
        statement.reset(prepared);
        (bind(values), ...);
    }

    /// Runs on to the next row; false when there is none.
    bool step() { return check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    int integer(int column) const { return sqlite3_column_int(statement.get(), column); }
    std::string text(int column) const {
        return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
    }

private:
    void bind(int value) { check(sqlite3_bind_int(statement.get(), ++bound, value)); }
    void bind(const std::string& value) {
        check(sqlite3_bind_text(statement.get(), ++bound, value.data(), int(value.size()), SQLITE_STATIC));
    }

    int check(int result) const {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw std::runtime_error(
                fmt::format("{}: {}", sqlite3_db_filename(database, "main"), sqlite3_errmsg(database)));
        return result;
    }

    sqlite3* database;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement{nullptr, sqlite3_finalize};
    int bound = 0;
};

} // namespace

Accounts::Accounts(const fs::path& file) : database(nullptr, sqlite3_close) {
    if (sodium_init() < 0)
        throw std::runtime_error("cannot set up password hashing");
    fs::create_directories(file.parent_path());
    // Made private before SQLite opens it, since whoever opened it in the meantime could go on reading it.
    if (const int created = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR); created >= 0)
        close(created);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    database.reset(opened);
    if (result != SQLITE_OK)
        throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errstr(result)));

    // One made by an older service may be open to others. Some file systems have no permissions; that is no
    // reason to go without accounts.
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    std::error_code ignored;
    if ((fs::status(file, ignored).permissions() & ~kPrivate) != fs::perms::none)
        fs::permissions(file, kPrivate, ignored);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    Statement(opened, kSchema).step();
}

bool Accounts::add(const std::string& name, const std::string& passwordDigest) {
    char buffer[crypto_pwhash_STRBYTES];
    if (const std::scoped_lock lock(hashMutex);
        crypto_pwhash_str(buffer, passwordDigest.data(), passwordDigest.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    const std::string hash = buffer;

    const std::scoped_lock lock(databaseMutex);
    Statement(database.get(), "INSERT OR IGNORE INTO accounts (name, password_hash) VALUES (?, ?)", name,
              hash)
        .step();
    return sqlite3_changes(database.get()) == 1;
}

bool Accounts::verify(const std::string& name, const std::string& passwordDigest) {
    std::string hash;
    {
        const std::scoped_lock lock(databaseMutex);
        Statement query(database.get(), "SELECT password_hash FROM accounts WHERE name = ?", name);
        if (!query.step())
            return false;
        hash = query.text(0);
    }
    const std::scoped_lock lock(hashMutex);
    return crypto_pwhash_str_verify(hash.c_str(), passwordDigest.data(), passwordDigest.size()) == 0;
}

bool Accounts::submitScore(const std::string& name, int score) {
    const std::scoped_lock lock(databaseMutex);
    if (!Statement(database.get(), "SELECT 1 FROM accounts WHERE name = ?", name).step())
        return false;
    Statement(database.get(), R"(
        UPDATE accounts
        SET best_score = ?2, best_order = 1 + (SELECT IFNULL(MAX(best_order), 0) FROM accounts)
        WHERE name = ?1 AND (best_score IS NULL OR best_score < ?2))",
              name, score)
        .step();
    return true;
}

void Accounts::FairMutex::lock() {
    std::unique_lock lock(mutex);
    const unsigned long long ticket = asked++;
    turn.wait(lock, [&] { return served == ticket; });
}

void Accounts::FairMutex::unlock() {
    {
        const std::scoped_lock lock(mutex);
        ++served;
    }
    turn.notify_all();
}

std::vector<Accounts::Rank> Accounts::top(int count) {
    const std::scoped_lock lock(databaseMutex);
    Statement query(database.get(), R"(
        SELECT name, best_score FROM accounts WHERE best_score IS NOT NULL
        ORDER BY best_score DESC, best_order LIMIT ?)",
                    count);
    std::vector<Rank> ranks;
    while (query.step())
        ranks.push_back({query.text(0), query.integer(1)});
    return ranks;
}

} // namespace service
