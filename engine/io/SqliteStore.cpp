/*
 * Keeps keys and values in memory and writes the changes to an SQLite file. The constructor loads
 * the file if it is there, then opens it for writing; `get` and `set` touch only the maps, and
 * `flush` commits what `set` has gathered in `pending`. SQLite's refusals travel as `Failure`
 * exceptions from `Connection` to `load`, `loadWithoutJournal` and `save`, which turn them into a
 * fallback or a result. What the player should know waits in `notices` until `takeNotice` fetches
 * it.
 */
#include "engine/io/SqliteStore.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/io/PrivateFolder.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long to wait for another copy of the game to let go of the file.
constexpr std::chrono::milliseconds kPatienceAtStart = 2s;
constexpr std::chrono::milliseconds kPatienceInPlay = 100ms;

constexpr std::string_view kJournalSuffix = "-wal";
// A write-ahead journal can hold commits that the database file lacks, so `setAside` moves the
// files together.
constexpr std::array<std::string_view, 3> kFileSuffixes{"", kJournalSuffix, "-shm"};

/// What SQLite refused, and why.
struct Failure : std::runtime_error {
    Failure(int result, const std::string& reason) : std::runtime_error(reason), code(result) {}

    // A primary result code, as extended ones aren't switched on. `load` and `flush` choose by it
    // what to do or say.
    int code;
};

fs::path withSuffix(fs::path file, std::string_view suffix) {
    // `+=` appends without a separator, where `/=` would start a new path component: "save.db" and
    // "-wal" give "save.db-wal".
    return file += suffix;
}

bool isPresent(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

std::string uriOf(const fs::path& file) {
    std::string uri = "file://";
    // In a URI these characters would begin an escape, the options or a fragment, so "50%.db"
    // becomes "50%25.db". The path must be absolute, or its first folder would be taken for a host
    // name.
    for (const char c : file.string())
        uri += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", int{c}) : std::string(1, c);
    return uri;
}

} // namespace

/// An open database. Each operation throws a `Failure` unless it succeeds; closing it undoes a half-done
/// write.
class SqliteStore::Connection {
public:
    Connection(const fs::path& file, std::string_view options, std::chrono::milliseconds patience) {
        sqlite3* opened = nullptr;
        // The flags grant the most that a caller needs, and `mode` in the options narrows them:
        // "rw" won't create a missing file, "rwc" will.
        const int result =
            sqlite3_open_v2(fmt::format("{}?{}", uriOf(file), options).c_str(), &opened,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
        // SQLite usually gives a handle even when opening fails. Taking it before the check gets
        // it closed, and lets the check read its error message.
        database.reset(opened);
        check(result);
        sqlite3_busy_timeout(opened, static_cast<int>(patience.count()));
    }

    Values readAll() {
        // The check reports damage as a row of text and not as an error code, so the failure is
        // raised here, with the code that makes `load` set the file aside.
        if (const Statement verdict = prepare("PRAGMA quick_check(1)");
            step(verdict) && text(verdict, 0) != "ok")
            throw Failure(SQLITE_CORRUPT, text(verdict, 0));
        Values all;
        // A database without a schema is merely empty. Selecting from the missing table would be
        // an error, and the file would pass for unreadable.
        if (!step(prepare("SELECT 1 FROM sqlite_schema")))
            return all;
        for (const Statement rows = prepare("SELECT key, value FROM entries"); step(rows);)
            all.emplace(text(rows, 0), text(rows, 1));
        return all;
    }

    /// With a write-ahead journal a commit is whole and outlives the process without waiting for the disk,
    /// so a pick-up in battle never stalls a frame.
    void prepareForWriting() {
        execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    }

    void write(const Values& entries) {
        // Takes the write lock at once, so another writer shows up here, before any row is
        // written. With no entries, as when the constructor saves, this still tests that the file
        // can be locked.
        execute("BEGIN IMMEDIATE");
        const Statement put = prepare("REPLACE INTO entries VALUES (?, ?)");
        for (const auto& [key, value] : entries) {
            // SQLITE_STATIC makes no copy: the bytes belong to `entries`, which outlasts the step
            // that reads them.
            check(sqlite3_bind_text64(put.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
            check(sqlite3_bind_text64(put.get(), 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
            step(put);
            // SQLite refuses to bind new values to a statement that has been stepped and not
            // reset.
            sqlite3_reset(put.get());
        }
        execute("COMMIT");
    }

private:
    using Statement = Handle<sqlite3_stmt, sqlite3_finalize>;

    int check(int result) const {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw Failure(result, sqlite3_errmsg(database.get()));
        return result;
    }

    void execute(const char* sql) { check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr)); }

    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    /// True when it gives a row.
    bool step(const Statement& statement) { return check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    static std::string text(const Statement& row, int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
        // Taking the length from SQLite keeps zero bytes inside a value. An empty value comes as a
        // null pointer with length 0, which makes an empty string.
        return {bytes, bytes + sqlite3_column_bytes(row.get(), column)};
    }

    // `sqlite3_close` refuses while statements are open. Those here are locals or temporaries of
    // the methods, so they are finalized first, even when a failure is thrown.
    Handle<sqlite3, sqlite3_close> database;
};

SqliteStore::SqliteStore(const fs::path& location) : file(fs::absolute(location)) {
    if (isPresent(file))
        load();
    // Opens the file now, which is slow. Should that fail, the first flush tries again and reports it.
    save();
}

SqliteStore::~SqliteStore() = default;

std::string SqliteStore::get(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? "" : found->second;
}

void SqliteStore::set(std::string_view key, std::string_view value) {
    // Later values of a key replace earlier ones in `pending`, so a flush writes one row for each
    // changed key.
    values[std::string(key)] = pending[std::string(key)] = value;
}

void SqliteStore::flush() {
    // The flag is set only when a save has failed, so the player is told once while later flushes
    // go on trying. `pending` keeps its entries until a save succeeds.
    if (pending.empty() || save() || std::exchange(hasReportedFailure, true))
        return;
    const bool isInUse = writeFailure == SQLITE_BUSY || writeFailure == SQLITE_LOCKED;
    notices.push_back(fmt::format("Your progress can't be saved in {}. {}", file.parent_path().string(),
                                  isInUse ? "Another program is using the saved game."
                                          : "The disk may be full or the folder read-only."));
}

std::optional<std::string> SqliteStore::takeNotice() {
    if (notices.empty())
        return std::nullopt;
    std::string notice = std::move(notices.front());
    notices.pop_front();
    return notice;
}

void SqliteStore::load() {
    try {
        values = Connection(file, "mode=rw", kPatienceAtStart).readAll();
    } catch (const Failure& failure) {
        logLine("cannot read {}: {}", file.string(), failure.what());
        const bool isDamaged = failure.code == SQLITE_CORRUPT || failure.code == SQLITE_NOTADB;
        const bool isInUse = failure.code == SQLITE_BUSY;
        // A file in use is left alone, since its content may be fine. A damaged one goes straight
        // to `setAside`; for other failures, such as a read-only folder, reading without the
        // journal comes first. If nothing helps, writing stays off so that the old file isn't
        // overwritten.
        if (!isInUse && ((!isDamaged && loadWithoutJournal()) || setAside()))
            return;
        mayWrite = false;
        hasReportedFailure = true;
        notices.push_back(
            fmt::format("Your saved progress in {} can't be read. It is left as it is, and nothing "
                        "will be saved this time.",
                        file.string()));
    }
}

/// Even to read, SQLite makes journal files, which a full disk or a read-only folder has no room for.
bool SqliteStore::loadWithoutJournal() {
    try {
        // `immutable=1` makes SQLite read the database file alone, with no locks and no journal
        // files.
        values = Connection(file, "mode=ro&immutable=1", kPatienceAtStart).readAll();
    } catch (const Failure&) {
        return false;
    }
    std::error_code noJournal;
    const auto journalSize = fs::file_size(withSuffix(file, kJournalSuffix), noJournal);
    // Commits still in the journal weren't read, so `values` may be out of date and must not be
    // written over them. An absent or empty journal hides nothing, and writing stays allowed.
    mayWrite = noJournal || journalSize == 0;
    return true;
}

bool SqliteStore::setAside() {
    fs::path shelf;
    // Takes the first free number: if "save.db.unreadable-1" exists, the file becomes
    // "save.db.unreadable-2".
    for (int number = 1; shelf.empty() || isPresent(shelf); ++number)
        shelf = withSuffix(file, fmt::format(".unreadable-{}", number));

    for (const std::string_view suffix : kFileSuffixes) {
        std::error_code failure;
        if (isPresent(withSuffix(file, suffix)))
            fs::rename(withSuffix(file, suffix), withSuffix(shelf, suffix), failure);
        if (failure)
            return false;
    }
    notices.push_back(fmt::format(
        "Your saved progress can't be read, so the game starts afresh. The old file is kept as {}.",
        shelf.string()));
    return true;
}

bool SqliteStore::save() {
    if (!mayWrite)
        return false;
    try {
        if (!writer) {
            makePrivateFolder(file.parent_path());
            writer = std::make_unique<Connection>(file, "mode=rwc", kPatienceInPlay);
            writer->prepareForWriting();
        }
        writer->write(pending);
        // Reached only after the commit; a failure skips it, and the next save writes the same
        // entries again.
        pending.clear();
        return true;
    } catch (const Failure& failure) {
        logLine("cannot write {}: {}", file.string(), failure.what());
        writeFailure = failure.code;
        // Closing the connection rolls back an unfinished transaction, and the next save opens a
        // new one.
        writer.reset();
        return false;
    }
}

} // namespace engine
