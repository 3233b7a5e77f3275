#pragma once

#include "engine/io/Store.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>

namespace engine {

/// The store in an SQLite file. Whatever is wrong with the file, the game plays on and a notice says so.
///
/// The file is read once, at the start. If two copies of the game share it, the later flush of a key wins.
class SqliteStore final : public Store {
public:
    /// Makes the file and its folder where they are missing.
    explicit SqliteStore(const std::filesystem::path& location);
    ~SqliteStore() override;

    std::string get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;

    /// Writes that can't be saved stay pending for the next flush.
    void flush() override;

    std::optional<std::string> takeNotice() override;

private:
    class Connection;
    using Values = std::map<std::string, std::string, std::less<>>;

    void load();
    bool loadWithoutJournal();
    bool setAside();
    bool save();

    std::filesystem::path file;
    std::unique_ptr<Connection> writer;
    Values values;
    Values pending;
    std::deque<std::string> notices;
    bool mayWrite = true; ///< false while the file holds progress that `values` lacks
    bool hasReportedFailure = false;
    int writeFailure = 0; ///< SQLite's code for why the last write failed
};

} // namespace engine
