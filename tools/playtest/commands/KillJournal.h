#pragma once

#include "tools/playtest/harness/Harness.h"

// What a round's process tells its parent, a line at a time.

namespace cirrus::playtest {

inline constexpr std::string_view kKillsStoreFile = "store.sqlite";
inline constexpr std::string_view kBetweenEvents = "-";

/// "begin" and "end" of an event with the values that it may change, "kill" with the values that were made
/// durable, "stopped" once the process waits for its kill, and "done" at the end of a route that wasn't
/// killed. `operation` counts the store's operations so far.
struct JournalLine {
    std::string verb;
    std::string event{kBetweenEvents};
    long operation = 0;
    MemoryStore::Values values;
};

/// Writes each line whole, in one call, so that a kill can't cut one in half.
class Journal {
public:
    explicit Journal(int descriptor) : out(descriptor) {}

    void write(const JournalLine& line);

private:
    int out;
};

/// A line that isn't one is an `Error`.
JournalLine parseJournalLine(std::string_view text);

} // namespace cirrus::playtest
