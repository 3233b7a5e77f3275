#pragma once

#include "service/Time.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The accounts' file as SQLite keeps it: its statements, its connections and its layout.
namespace service {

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

inline Moment momentOf(long long milliseconds) {
    return Moment(std::chrono::milliseconds(milliseconds));
}

/// Why a file refuses a write, as the log says it, and until when.
struct FileRefusal {
    int code;
    std::string_view why;
    std::string_view until;
};

inline constexpr FileRefusal kFileRefusals[] = {
    {SQLITE_READONLY, "is read-only", ""},
    {SQLITE_FULL, "is on a full disk", " until there is room"},
    {SQLITE_BUSY, "is locked by another process", " until it is free"},
};

/// Whether the code says that another connection holds the lock that was asked for.
inline bool isLockedOut(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

/// How a connection opens the file: to read and write it, or to read what nobody changes while it is open.
enum class Opening { Usual, Unchanging };

/// Opens another connection to the file. Its write-ahead log is kept after the last connection closes, so
/// that a folder made read-only later still lets the file be read.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> connectTo(const std::filesystem::path& file, int busyMilliseconds,
                                                      Opening opening = Opening::Usual);

/// The SQL function skeleton(name), for the names already kept.
void addSkeletonFunction(sqlite3* database);

/// Lays the file out; when it can be read but not written, says why. That shows only at a write, since a
/// folder that is read-only keeps SQLite from writing its journal, so one is tried and undone.
std::optional<std::string_view> layOut(sqlite3* database);

} // namespace service
