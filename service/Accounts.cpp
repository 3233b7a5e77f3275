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
#include <type_traits>
#include <utility>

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
    CREATE TABLE IF NOT EXISTS key_checks (
        file TEXT PRIMARY KEY NOT NULL,
        digest TEXT NOT NULL  -- keyed with the key of the file, so it tells whether the key is the same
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

/// What SQLite refused, with its result code.
struct Failure : std::runtime_error {
    Failure(const std::string& what, int code) : std::runtime_error(what), code(code) {}
    int code;
};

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
            throw Failure(
                fmt::format("{}: {}", sqlite3_db_filename(database, "main"), sqlite3_errmsg(database)),
                sqlite3_extended_errcode(database));
        return result;
    }

    sqlite3* database;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement{nullptr, sqlite3_finalize};
    int bound = 0;
};

Moment momentOf(long long milliseconds) {
    return Moment(std::chrono::milliseconds(milliseconds));
}

/// The key of the digests of homes, made first if there is none, which tells the caller.
std::array<unsigned char, 32> loadOrMakeHomeKey(const fs::path& path, bool& isMade) {
    std::array<unsigned char, 32> key;
    std::array<char, 2 * key.size() + 1> text;
    if (!fs::exists(path)) {
        isMade = true;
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

/// Why a file refuses a write, as the log says it, and until when.
struct Refusal {
    int code;
    std::string_view why;
    std::string_view until;
};

constexpr Refusal kRefusals[] = {
    {SQLITE_READONLY, "is read-only", ""},
    {SQLITE_FULL, "is on a full disk", " until there is room"},
    {SQLITE_BUSY, "is locked by another process", " until it is free"},
};

/// Whether the code says that another connection holds the lock that was asked for.
bool isLockedOut(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

std::string refusalLine(const fs::path& file, std::string_view why, std::string_view until) {
    return fmt::format("{} {}, so the ranking is served but no account or score is kept{}", file.string(),
                       why, until);
}

/// How a connection opens the file: to read and write it, or to read what nobody changes while it is open.
enum class Opening { Usual, Unchanging };

/// Opens another connection to the file. Its write-ahead log is kept after the last connection closes, so
/// that a folder made read-only later still lets the file be read.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> connectTo(const fs::path& file, int busyMilliseconds,
                                                      Opening opening = Opening::Usual) {
    std::string uri = "file:";
    for (const char letter : file.string())
        uri += letter == '%' || letter == '?' || letter == '#' ? fmt::format("%{:02x}", letter)
                                                               : std::string(1, letter);
    const bool isUsual = opening == Opening::Usual;
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2((uri + (isUsual ? "" : "?immutable=1")).c_str(), &opened,
                        SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW |
                            (isUsual ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY),
                        nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(opened, sqlite3_close);
    if (result != SQLITE_OK)
        throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errstr(result)));
    int isKept = 1;
    sqlite3_file_control(opened, "main", SQLITE_FCNTL_PERSIST_WAL, &isKept);
    sqlite3_busy_timeout(opened, busyMilliseconds);
    return connection;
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
        for (const auto& [code, why, until] : kRefusals)
            if ((result & 0xff) == code && code != SQLITE_BUSY)
                return why;
        throw std::runtime_error(error);
    }
    Statement(database, "COMMIT").step();
    return std::nullopt;
}

} // namespace

Accounts::Accounts(const fs::path& file, HashCost hashCost)
    : file(file), hashCost(hashCost), writer(nullptr, sqlite3_close), reader(nullptr, sqlite3_close),
      glance(nullptr, sqlite3_close), hashGate(kHashesAtOnce) {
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
    writer = connectTo(file, kBusyMilliseconds);

    // One made by an older service may be open to others. Some file systems have no permissions; that is no
    // reason to go without accounts.
    const auto makePrivate = [](const fs::path& path) {
        constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
        std::error_code ignored;
        if ((fs::status(path, ignored).permissions() & ~kPrivate) != fs::perms::none)
            fs::permissions(path, kPrivate, ignored);
    };
    makePrivate(file);
    addSkeletonFunction(writer.get());
    // In the write-ahead log, readers and the writer never wait for each other, in this process or in
    // another: a backup, or anyone reading the file, holds up no write, and a write no ranking. A file that
    // can't be written keeps its journal as it is.
    sqlite3_exec(writer.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    std::optional<std::string_view> unwritable;
    Opening opening = Opening::Usual;
    try {
        unwritable = layOut(writer.get());
    } catch (const Failure& failure) {
        // A file in the write-ahead log can't even be read without room for the log's index beside it. On a
        // disk without that room, nobody else writes the file either.
        if (failure.code != SQLITE_IOERR_SHMSIZE)
            throw;
        opening = Opening::Unchanging;
        writer = connectTo(file, kBusyMilliseconds, opening);
        unwritable = "is on a full disk";
    }
    if (unwritable) {
        isRefusing = true;
        warnings.warn(std::string(*unwritable), refusalLine(file, *unwritable, ""));
    }
    const fs::path keyFile = file.parent_path() / "service-addresses.key";
    bool isKeyNew = false;
    try {
        homeKey = loadOrMakeHomeKey(keyFile, isKeyNew);
        makePrivate(keyFile);
    } catch (const std::runtime_error&) {
        // No home can be kept then anyway.
        if (!unwritable)
            throw;
        isKeyNew = true;
        randombytes_buf(homeKey.data(), homeKey.size());
    }
    // A reader waits only for a file that lacks the write-ahead log, while another process writes it.
    reader = connectTo(file, kBusyMilliseconds, opening);
    glance = connectTo(file, 0, opening);
    checkHomeKey(keyFile, isKeyNew);
}

Accounts::~Accounts() {
    // One last wait, since whatever is not written now is lost.
    isLocked = false;
    catchUp();
}

void Accounts::catchUp() {
    const std::scoped_lock lock(writerMutex);
    if (unwritten.empty())
        return;
    try {
        write([] {});
    } catch (const std::runtime_error&) {
    }
}

void Accounts::checkHomeKey(const fs::path& keyFile, bool isKeyNew) {
    constexpr std::string_view kChecked = "the key of the homes' digests";
    std::array<unsigned char, 16> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(kChecked.data()),
                       kChecked.size(), homeKey.data(), homeKey.size());
    std::array<char, 2 * digest.size() + 1> text;
    const std::string check = sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
    const std::scoped_lock lock(writerMutex);
    // An older file that can't be written lacks the tables that these read.
    const auto asked = [&](const char* sql) -> std::optional<std::string> {
        try {
            Statement query(writer.get(), sql);
            return query.step() ? std::optional(query.text(0)) : std::nullopt;
        } catch (const Failure&) {
            return std::nullopt;
        }
    };
    const auto kept = asked("SELECT digest FROM key_checks WHERE file = 'service-addresses.key'");
    if (kept == check)
        return;
    // A file from before the checks has none; its homes were made with the key found beside it, if any.
    if (kept || isKeyNew) {
        if (const int homes = std::stoi(asked("SELECT COUNT(*) FROM guesses WHERE home != ''").value_or("0"));
            homes > 0)
            logLine(fmt::format("{} is a new key, so {} {} kept in {} no longer {}: each player's address "
                                "becomes a home again at its next right login",
                                keyFile.string(), homes, homes == 1 ? "home" : "homes", file.string(),
                                homes == 1 ? "matches" : "match"));
    }
    // A file that can't take the check now is checked again at the next start.
    try {
        if (!isRefusing)
            write([&] {
                Statement(
                    writer.get(),
                    "INSERT OR REPLACE INTO key_checks (file, digest) VALUES ('service-addresses.key', ?)",
                    check)
                    .step();
            });
    } catch (const FileLocked&) {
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

void Accounts::refuse(const std::runtime_error& error, int code) {
    for (const auto& [refused, why, until] : kRefusals)
        if ((code & 0xff) == refused || (refused == SQLITE_BUSY && isLockedOut(code))) {
            warnings.warn(std::string(why), refusalLine(file, why, until));
            if (refused == SQLITE_BUSY)
                throw FileLocked(error.what());
            throw FileUnwritable(error.what());
        }
    // Any other failure is told once a minute too, in SQLite's words.
    warnings.warn(fmt::format("{}", code), error.what());
    throw FileUnwritable(error.what());
}

template <typename Work>
auto Accounts::read(sqlite3* connection, const Work& work) -> decltype(work()) {
    try {
        return work();
    } catch (const Failure& failure) {
        if (!isLockedOut(failure.code))
            throw;
        // The event loop's refusal needs no word: its request is asked again on a worker.
        if (connection == glance.get())
            throw FileLocked(failure.what());
        refuse(failure, failure.code);
    }
}

template <typename Work>
auto Accounts::write(const Work& work) -> decltype(work()) {
    // After a write that waited its whole timeout, the next ones try at once until one is taken: requests
    // would queue for a lock that is likely still held.
    sqlite3_busy_timeout(writer.get(), isLocked ? 0 : kBusyMilliseconds);
    const auto done = [&] {
        Statement(writer.get(), "COMMIT").step();
        {
            const std::scoped_lock lock(unwrittenMutex);
            unwritten.clear();
        }
        isLocked = false;
        if (std::exchange(isRefusing, false))
            warnings.warn("written", fmt::format("{} takes what is written again, and what waited for it in "
                                                 "memory is written",
                                                 file.string()));
    };
    try {
        Statement(writer.get(), "BEGIN IMMEDIATE").step();
        writeUnwritten();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            done();
        } else {
            auto result = work();
            done();
            return result;
        }
    } catch (const Failure& failure) {
        if (!sqlite3_get_autocommit(writer.get()))
            sqlite3_exec(writer.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        isLocked = isLockedOut(failure.code);
        isRefusing = true;
        refuse(failure, failure.code);
    }
}

namespace {

/// Adds wrong passwords to a tally in the file, after clearing it if it is to be replaced or its latest came
/// before the moment since which they count.
void addToTally(sqlite3* database, const std::string& name, const std::string& home, unsigned wrong,
                Moment latest, Moment guessesSince, bool replaces) {
    Statement(database, R"(
        INSERT INTO guesses (name, home, wrong, latest_wrong) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT (name, home) DO UPDATE SET
            wrong = CASE WHEN ?6 OR latest_wrong <= ?5 THEN 0 ELSE wrong END + excluded.wrong,
            latest_wrong = MAX(latest_wrong, excluded.latest_wrong))",
              name, home, int(wrong), latest, guessesSince, int(replaces))
        .step();
}

void makeHomeIn(sqlite3* database, const std::string& name, const std::string& home, Moment now, Moment since,
                int most) {
    Statement(database, R"(
        DELETE FROM guesses WHERE name = ?1 AND home = '' AND NOT EXISTS
        (SELECT 1 FROM guesses WHERE name = ?1 AND home = ?2 AND latest_right >= ?3))",
              name, home, since)
        .step();
    Statement(database, R"(
        INSERT INTO guesses (name, home, latest_right) VALUES (?1, ?2, ?3)
        ON CONFLICT (name, home) DO UPDATE SET latest_right = excluded.latest_right, wrong = 0)",
              name, home, now)
        .step();
    Statement(database, R"(
        DELETE FROM guesses WHERE name = ?1 AND home != '' AND (latest_right < ?2 OR home NOT IN
        (SELECT home FROM guesses WHERE name = ?1 AND home != '' ORDER BY latest_right DESC LIMIT ?3)))",
              name, since, most)
        .step();
}

} // namespace

void Accounts::writeUnwritten() {
    const std::map<TallyKey, Unwritten> waiting = [&] {
        const std::scoped_lock lock(unwrittenMutex);
        return unwritten;
    }();
    // In the order in which they came: the homes made cleared what was counted before them.
    for (const auto& [key, kept] : waiting)
        if (kept.homeMade)
            makeHomeIn(writer.get(), key.first, key.second, kept.homeMade->at, kept.homeMade->since,
                       kept.homeMade->most);
    for (const auto& [key, kept] : waiting)
        if (kept.replaces || kept.wrong > 0)
            addToTally(writer.get(), key.first, key.second, kept.wrong, kept.latest, kept.guessesSince,
                       kept.replaces);
}

template <typename Work, typename Change>
void Accounts::writeTally(const Work& work, const Change& change) {
    try {
        write(work);
    } catch (const FileLocked&) {
        change();
    } catch (const FileUnwritable&) {
        change();
    }
}

bool Accounts::add(const std::string& name, const std::string& passwordDigest) {
    const std::string looks = skeleton(name);
    const auto isTaken = [&] {
        const std::scoped_lock lock(readerMutex);
        return read(reader.get(), [&] {
            return Statement(reader.get(), "SELECT 1 FROM accounts WHERE name = ? OR skeleton = ?", name,
                             looks)
                .step();
        });
    };
    // Whoever registers at the same moment is refused by the insert, which asks again in the same step.
    if (isTaken())
        return false;
    const std::string hashed = hash(passwordDigest);
    const std::scoped_lock lock(writerMutex);
    return write([&] {
        Statement(writer.get(), R"(
            INSERT OR IGNORE INTO accounts (name, password_hash, skeleton)
            SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE skeleton = ?3))",
                  name, hashed, looks)
            .step();
        return sqlite3_changes(writer.get()) == 1;
    });
}

bool Accounts::verify(const std::string& name, const std::string& passwordDigest) {
    std::optional<std::string> kept;
    {
        const std::scoped_lock lock(readerMutex);
        read(reader.get(), [&] {
            if (Statement query(reader.get(), "SELECT password_hash FROM accounts WHERE name = ?", name);
                query.step())
                kept = query.text(0);
        });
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
        const std::scoped_lock lock(writerMutex);
        // The old hash goes on working, so a file that can't be written now is no reason to refuse the login.
        try {
            write([&] {
                Statement(writer.get(),
                          "UPDATE accounts SET password_hash = ? WHERE name = ? AND password_hash = ?",
                          hashed, name, *kept)
                    .step();
            });
        } catch (const std::runtime_error&) {
        }
    }
    return true;
}

bool Accounts::submitScore(const std::string& name, int score) {
    const std::scoped_lock lock(writerMutex);
    return write([&] {
        if (!Statement(writer.get(), "SELECT 1 FROM accounts WHERE name = ?", name).step())
            return false;
        Statement(writer.get(), R"(
            UPDATE accounts
            SET best_score = ?2, best_order = 1 + (SELECT IFNULL(MAX(best_order), 0) FROM accounts)
            WHERE name = ?1 AND (best_score IS NULL OR best_score < ?2))",
                  name, score)
            .step();
        return true;
    });
}

std::optional<Accounts::Standing> Accounts::standing(const std::string& name, const std::string& client,
                                                     Moment homesSince, Moment guessesSince,
                                                     Reading reading) {
    const std::string home = homeOf(client);
    sqlite3* connection = reading == Reading::AtOnce ? glance.get() : reader.get();
    std::optional<Standing> found;
    {
        const std::scoped_lock lock(reading == Reading::AtOnce ? glanceMutex : readerMutex);
        read(connection, [&] {
            // The home's own tally comes before the strangers'.
            Statement query(connection, R"(
                SELECT guesses.home, guesses.wrong, guesses.latest_wrong FROM accounts LEFT JOIN guesses
                ON guesses.name = accounts.name AND (guesses.home = ?2 AND guesses.latest_right >= ?3 OR guesses.home = '')
                WHERE accounts.name = ?1 ORDER BY guesses.home DESC LIMIT 1)",
                            name, home, homesSince);
            if (query.step())
                found =
                    Standing{query.text(0) == home, {unsigned(query.integer(1)), momentOf(query.number(2))}};
        });
    }
    if (!found)
        return std::nullopt;
    const auto forgetOld = [&](Tally& tally) {
        if (tally.latest <= guessesSince)
            tally = {};
    };
    forgetOld(found->tally);
    const std::scoped_lock lock(unwrittenMutex);
    if (const auto made = unwritten.find({name, home}); !found->isHome && made != unwritten.end() &&
                                                        made->second.homeMade &&
                                                        made->second.homeMade->at >= homesSince)
        *found = {true, {}};
    if (const auto counted = unwritten.find({name, found->isHome ? home : ""}); counted != unwritten.end()) {
        const Unwritten& kept = counted->second;
        found->tally = {(kept.replaces ? 0 : found->tally.wrong) + kept.wrong,
                        std::max(kept.replaces ? Moment() : found->tally.latest, kept.latest)};
        forgetOld(found->tally);
    }
    return found;
}

void Accounts::countWrong(const std::string& name, const std::string& client, const Standing& standing,
                          Moment now, Moment guessesSince) {
    const std::string home = standing.isHome ? homeOf(client) : "";
    const std::scoped_lock lock(writerMutex);
    writeTally([&] { addToTally(writer.get(), name, home, 1, now, guessesSince, false); },
               [&] {
                   const std::scoped_lock keeping(unwrittenMutex);
                   Unwritten& kept = unwritten[{name, home}];
                   ++kept.wrong;
                   kept.latest = std::max(kept.latest, now);
                   kept.guessesSince = guessesSince;
               });
}

void Accounts::makeHome(const std::string& name, const std::string& client, Moment now, Moment since,
                        int most) {
    const std::string home = homeOf(client);
    const std::scoped_lock lock(writerMutex);
    writeTally([&] { makeHomeIn(writer.get(), name, home, now, since, most); },
               [&] {
                   // As the file would have had it: the home's count cleared, and the strangers' too unless
                   // the client was a home already. Only this thread changes what is kept, so it reads it
                   // unlocked.
                   const auto made = unwritten.find({name, home});
                   const bool wasHome = (made != unwritten.end() && made->second.homeMade &&
                                         made->second.homeMade->at >= since) ||
                                        [&] {
                                            try {
                                                return Statement(writer.get(), R"(
                                   SELECT 1 FROM guesses WHERE name = ? AND home = ? AND latest_right >= ?)",
                                                                 name, home, since)
                                                    .step();
                                            } catch (const Failure&) {
                                                return false;
                                            }
                                        }();
                   const std::scoped_lock kept(unwrittenMutex);
                   unwritten[{name, home}] = {.replaces = true, .homeMade = HomeMade{now, since, most}};
                   if (!wasHome)
                       unwritten[{name, ""}] = {.replaces = true};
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
    const std::scoped_lock lock(readerMutex);
    return read(reader.get(), [&] {
        Statement query(reader.get(), R"(
            SELECT name, best_score FROM accounts WHERE best_score IS NOT NULL
            ORDER BY best_score DESC, best_order LIMIT ?)",
                        count);
        std::vector<Rank> ranks;
        while (query.step())
            ranks.push_back({query.text(0), query.integer(1)});
        return ranks;
    });
}

} // namespace service
