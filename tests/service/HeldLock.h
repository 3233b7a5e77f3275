#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

/// A transaction on an SQLite file, held open on a connection of its own as another process would hold it:
/// a writer's lock, or a reader's such as a backup takes. It ends when this goes.
class HeldLock {
public:
    /// The statements begin the transaction, and may read in it.
    HeldLock(const std::filesystem::path& file, const std::string& begin) {
        sqlite3_open(file.c_str(), &database);
        if (sqlite3_exec(database, begin.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(database));
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() {
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }

private:
    sqlite3* database = nullptr;
};
