#include "service/Accounts.h"

#include "service/Keys.h"
#include "service/Log.h"
#include "service/Text.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace service {
namespace {

/// How long to wait for another process that uses the same file.
constexpr int kBusyMilliseconds = 2000;

/// Made on an older file too, which may lack the indexes.
constexpr const char* kLayout = R"(
    CREATE TABLE IF NOT EXISTS accounts (
        name TEXT PRIMARY KEY NOT NULL,
        password_hash TEXT NOT NULL,
        best_score INTEGER,
        best_order INTEGER,  -- counts up with every new best of any account
        skeleton TEXT  -- what the name looks like, which a new name may not share
    );
    CREATE TABLE IF NOT EXISTS guesses (
        name TEXT NOT NULL,
        home TEXT NOT NULL,  -- a keyed digest of an address that logged in to the account lately; '' for all others
        latest_right INTEGER,  -- milliseconds since 1970, as are the others
        wrong INTEGER NOT NULL DEFAULT 0,
        latest_wrong INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (name, home)
    ) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS ranking ON accounts (best_score DESC, best_order) WHERE best_score IS NOT NULL;
    CREATE INDEX IF NOT EXISTS latest_best ON accounts (best_order);
    )";

/// What an older file, which lacks the column, needs to know what its names look like. Two of its names may
/// look alike; they stay.
constexpr const char* kSkeletonColumn = "ALTER TABLE accounts ADD COLUMN skeleton TEXT;";
constexpr const char* kSkeletons = R"(
    UPDATE accounts SET skeleton = skeleton(name) WHERE skeleton IS NULL AND name IS NOT NULL;
    CREATE INDEX IF NOT EXISTS lookalikes ON accounts (skeleton);
    )";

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
    long long number(int column) const { return sqlite3_column_int64(statement.get(), column); }
    /// A NULL, which only a file from elsewhere holds, is the empty text.
    std::string text(int column) const {
        const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
        return characters ? characters : "";
    }

private:
    void bind(int value) { check(sqlite3_bind_int(statement.get(), ++bound, value)); }
    void bind(long long value) { check(sqlite3_bind_int64(statement.get(), ++bound, value)); }
    void bind(Moment value) {
        bind(static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(value.time_since_epoch()).count()));
    }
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

Moment momentOf(long long milliseconds) {
    return Moment(std::chrono::milliseconds(milliseconds));
}

/// Runs the work as one step, all of it or none.
template <typename Work>
void inOneStep(sqlite3* database, const Work& work) {
    Statement(database, "BEGIN IMMEDIATE").step();
    try {
        work();
        Statement(database, "COMMIT").step();
    } catch (...) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

/// The key of the digests of homes, made first if there is none.
std::array<unsigned char, 32> loadOrMakeHomeKey(const fs::path& path) {
    std::array<unsigned char, 32> key;
    std::array<char, 2 * key.size() + 1> text;
    if (!fs::exists(path)) {
        randombytes_buf(key.data(), key.size());
        savePrivately(fmt::format("{}\n", sodium_bin2hex(text.data(), text.size(), key.data(), key.size())),
                      path);
    }
    std::string written;
    if (!(std::ifstream(path) >> written))
        throw std::runtime_error("cannot read " + path.string());
    size_t length = 0;
    if (sodium_hex2bin(key.data(), key.size(), written.data(), written.size(), nullptr, &length, nullptr) !=
            0 ||
        length != key.size() || written.size() != 2 * key.size())
        throw std::runtime_error(path.string() + " is damaged");
    return key;
}

/// The SQL function skeleton(name), for the names already kept.
void addSkeletonFunction(sqlite3* database) {
    const auto function = [](sqlite3_context* context, int, sqlite3_value** arguments) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        if (!name)
            return sqlite3_result_null(context);
        try {
            const std::string looks = skeleton({name, size_t(sqlite3_value_bytes(arguments[0]))});
            sqlite3_result_text(context, looks.data(), int(looks.size()), SQLITE_TRANSIENT);
        } catch (const std::exception& error) {
            sqlite3_result_error(context, error.what(), -1);
        }
    };
    if (sqlite3_create_function_v2(database, "skeleton", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(fmt::format("cannot compare names: {}", sqlite3_errmsg(database)));
}

/// Lays the file out; when it can be read but not written, says why. That shows only at a write, since a
/// folder that is read-only keeps SQLite from writing its journal, so one is tried and undone.
std::optional<std::string_view> layOut(sqlite3* database) {
    Statement(database, "BEGIN IMMEDIATE").step();
    const int version = [&] {
        Statement query(database, "PRAGMA user_version");
        return query.step() ? query.integer(0) : 0;
    }();
    // An older file has the table, but not the column.
    const bool isOlder = [&] {
        Statement query(database, "SELECT COUNT(*) > 0 AND SUM(name = 'skeleton') = 0 FROM "
                                  "pragma_table_info('accounts')");
        return query.step() && query.integer(0) == 1;
    }();
    const std::string probe = fmt::format("{} {} {} PRAGMA user_version = {};", kLayout,
                                          isOlder ? kSkeletonColumn : "", kSkeletons, version);
    const int result = sqlite3_exec(database, probe.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        const std::string error =
            fmt::format("{}: {}", sqlite3_db_filename(database, "main"), sqlite3_errmsg(database));
        // SQLite may have undone it already.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        // A full disk, like a read-only file, still lets the ranking be read.
        constexpr std::pair<int, std::string_view> kUnwritable[] = {{SQLITE_READONLY, "is read-only"},
                                                                    {SQLITE_FULL, "is on a full disk"}};
        for (const auto& [code, why] : kUnwritable)
            if ((result & 0xff) == code)
                return why;
        throw std::runtime_error(error);
    }
    Statement(database, "COMMIT").step();
    return std::nullopt;
}

} // namespace

Accounts::Accounts(const fs::path& file, HashCost hashCost)
    : hashCost(hashCost), database(nullptr, sqlite3_close), hashGate(kHashesAtOnce) {
    if (sodium_init() < 0)
        throw std::runtime_error("cannot set up password hashing");
    createPrivateFolders(file.parent_path());
    // Made private before SQLite opens it, since whoever opened it in the meantime could go on reading it. A
    // link could lead anywhere, so it is never followed.
    if (const int created = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        created >= 0)
        close(created);
    else if (errno == ELOOP)
        throw std::runtime_error(file.string() + " is a symbolic link, which is not followed");
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(
        file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    database.reset(opened);
    if (result != SQLITE_OK)
        throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errstr(result)));

    // One made by an older service may be open to others. Some file systems have no permissions; that is no
    // reason to go without accounts.
    const auto makePrivate = [](const fs::path& path) {
        constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
        std::error_code ignored;
        if ((fs::status(path, ignored).permissions() & ~kPrivate) != fs::perms::none)
            fs::permissions(path, kPrivate, ignored);
    };
    makePrivate(file);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    addSkeletonFunction(opened);
    const auto unwritable = layOut(opened);
    if (unwritable)
        logLine(fmt::format("{} {}, so the ranking is served but no account or score is kept", file.string(),
                            *unwritable));
    const fs::path keyFile = file.parent_path() / "service-addresses.key";
    try {
        homeKey = loadOrMakeHomeKey(keyFile);
        makePrivate(keyFile);
    } catch (const std::runtime_error&) {
        // No home can be kept then anyway.
        if (!unwritable)
            throw;
        randombytes_buf(homeKey.data(), homeKey.size());
    }
}

std::string Accounts::homeOf(const std::string& client) const {
    std::array<unsigned char, 16> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(client.data()),
                       client.size(), homeKey.data(), homeKey.size());
    std::array<char, 2 * digest.size() + 1> text;
    return sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
}

std::string Accounts::hash(const std::string& passwordDigest) {
    char buffer[crypto_pwhash_STRBYTES];
    if (const std::scoped_lock lock(hashGate);
        crypto_pwhash_str(buffer, passwordDigest.data(), passwordDigest.size(), hashCost.passes,
                          hashCost.bytes) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return buffer;
}

bool Accounts::isKept(const std::string& name) {
    return Statement(database.get(), "SELECT 1 FROM accounts WHERE name = ?", name).step();
}

bool Accounts::add(const std::string& name, const std::string& passwordDigest) {
    const std::string looks = skeleton(name);
    const auto isTaken = [&] {
        return Statement(database.get(), "SELECT 1 FROM accounts WHERE name = ? OR skeleton = ?", name, looks)
            .step();
    };
    // Whoever registers at the same moment is refused by the insert, which asks again in the same step.
    if (const std::scoped_lock lock(databaseMutex); isTaken())
        return false;
    const std::string hashed = hash(passwordDigest);
    const std::scoped_lock lock(databaseMutex);
    Statement(database.get(), R"(
        INSERT OR IGNORE INTO accounts (name, password_hash, skeleton)
        SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE skeleton = ?3))",
              name, hashed, looks)
        .step();
    return sqlite3_changes(database.get()) == 1;
}

bool Accounts::verify(const std::string& name, const std::string& passwordDigest) {
    std::optional<std::string> kept;
    {
        const std::scoped_lock lock(databaseMutex);
        if (Statement query(database.get(), "SELECT password_hash FROM accounts WHERE name = ?", name);
            query.step())
            kept = query.text(0);
    }
    // An unknown name is checked against a hash of its own, so that it takes as long as a wrong password.
    if (!kept) {
        bool isMade = false;
        std::call_once(hasUnknownHash, [&] {
            unknownHash = hash(passwordDigest);
            isMade = true;
        });
        if (isMade)
            return false;
    }
    const std::string& against = kept ? *kept : unknownHash;
    if (const std::scoped_lock lock(hashGate);
        crypto_pwhash_str_verify(against.c_str(), passwordDigest.data(), passwordDigest.size()) != 0 || !kept)
        return false;

    if (crypto_pwhash_str_needs_rehash(kept->c_str(), hashCost.passes, hashCost.bytes) != 0) {
        const std::string hashed = hash(passwordDigest);
        const std::scoped_lock lock(databaseMutex);
        // The old hash goes on working, so a file that can't be written now is no reason to refuse the login.
        try {
            Statement(database.get(),
                      "UPDATE accounts SET password_hash = ? WHERE name = ? AND password_hash = ?", hashed,
                      name, *kept)
                .step();
        } catch (const std::runtime_error&) {
        }
    }
    return true;
}

bool Accounts::submitScore(const std::string& name, int score) {
    const std::scoped_lock lock(databaseMutex);
    if (!isKept(name))
        return false;
    Statement(database.get(), R"(
        UPDATE accounts
        SET best_score = ?2, best_order = 1 + (SELECT IFNULL(MAX(best_order), 0) FROM accounts)
        WHERE name = ?1 AND (best_score IS NULL OR best_score < ?2))",
              name, score)
        .step();
    return true;
}

std::optional<Accounts::Standing> Accounts::standing(const std::string& name, const std::string& client,
                                                     Moment since) {
    const std::string home = homeOf(client);
    const std::scoped_lock lock(databaseMutex);
    // The home's own tally comes before the strangers'.
    Statement query(database.get(), R"(
        SELECT guesses.home, guesses.wrong, guesses.latest_wrong FROM accounts LEFT JOIN guesses
        ON guesses.name = accounts.name AND (guesses.home = ?2 AND guesses.latest_right >= ?3 OR guesses.home = '')
        WHERE accounts.name = ?1 ORDER BY guesses.home DESC LIMIT 1)",
                    name, home, since);
    if (!query.step())
        return std::nullopt;
    return Standing{query.text(0) == home, {unsigned(query.integer(1)), momentOf(query.number(2))}};
}

void Accounts::keepTally(const std::string& name, const std::string& client, const Standing& standing) {
    const std::string home = standing.isHome ? homeOf(client) : "";
    const std::scoped_lock lock(databaseMutex);
    Statement(database.get(), R"(
        INSERT INTO guesses (name, home, wrong, latest_wrong) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT (name, home) DO UPDATE SET wrong = excluded.wrong, latest_wrong = excluded.latest_wrong)",
              name, home, int(standing.tally.wrong), standing.tally.latest)
        .step();
}

void Accounts::welcome(const std::string& name, const std::string& client, Moment now, Moment since,
                       int most) {
    const std::string home = homeOf(client);
    const std::scoped_lock lock(databaseMutex);
    inOneStep(database.get(), [&] {
        Statement(database.get(), R"(
            DELETE FROM guesses WHERE name = ?1 AND home = '' AND NOT EXISTS
            (SELECT 1 FROM guesses WHERE name = ?1 AND home = ?2 AND latest_right >= ?3))",
                  name, home, since)
            .step();
        Statement(database.get(), R"(
            INSERT INTO guesses (name, home, latest_right) VALUES (?1, ?2, ?3)
            ON CONFLICT (name, home) DO UPDATE SET latest_right = excluded.latest_right, wrong = 0)",
                  name, home, now)
            .step();
        Statement(database.get(), R"(
            DELETE FROM guesses WHERE name = ?1 AND home != '' AND (latest_right < ?2 OR home NOT IN
            (SELECT home FROM guesses WHERE name = ?1 AND home != '' ORDER BY latest_right DESC LIMIT ?3)))",
                  name, since, most)
            .step();
    });
}

void Accounts::FairGate::lock() {
    std::unique_lock lock(mutex);
    const unsigned long long ticket = asked++;
    turn.wait(lock, [&] { return ticket < served + width; });
}

void Accounts::FairGate::unlock() {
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
