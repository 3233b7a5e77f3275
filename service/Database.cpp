#include "service/Database.h"

#include "service/Text.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace service {
namespace {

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

} // namespace

/// Opens another connection to the file. Its write-ahead log is kept after the last connection closes, so
/// that a folder made read-only later still lets the file be read.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> connectTo(const std::filesystem::path& file, int busyMilliseconds,
                                                      Opening opening) {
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
        for (const auto& [code, why, until] : kFileRefusals)
            if ((result & 0xff) == code && code != SQLITE_BUSY)
                return why;
        throw std::runtime_error(error);
    }
    Statement(database, "COMMIT").step();
    return std::nullopt;
}

} // namespace service
