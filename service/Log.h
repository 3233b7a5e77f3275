#pragma once

#include "service/Time.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

/// Writes the line to the stream as far as it goes. A full disk, /dev/full or a pipe whose reader has gone is
/// no reason to stop serving, so nothing here throws.
inline void writeLine(int stream, std::string_view line) noexcept {
    while (!line.empty()) {
        const ssize_t written = write(stream, line.data(), line.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        line.remove_prefix(size_t(written));
    }
}

/// One line of the service's own on standard error, if it can be written.
inline void logLine(std::string_view what) noexcept {
    try {
        writeLine(STDERR_FILENO, fmt::format("service: {}\n", what));
    } catch (...) {
        writeLine(STDERR_FILENO, "service: a failure that could not be described\n");
    }
}

/// Says each kind of trouble at most once a minute, however many requests run into it: whoever can send them
/// could otherwise fill the log, and the disk that it is on. Threads may share it.
class Warnings {
public:
    using Print = std::function<void(std::string_view line)>;

    static constexpr auto kInterval = std::chrono::minutes(1);

    /// Each line goes to the printer, which by default writes it on standard error.
    explicit Warnings(Print printer = {}) : print(printer ? std::move(printer) : Print(logLine)) {}

    /// Says the line unless a line of the kind was said less than a minute ago.
    void warn(const std::string& kind, std::string_view line,
              Instant now = std::chrono::steady_clock::now()) {
        {
            const std::scoped_lock lock(mutex);
            const auto [said, isFirst] = latest.try_emplace(kind, now);
            if (!isFirst && now < said->second + kInterval)
                return;
            said->second = now;
        }
        print(line);
    }

private:
    Print print;
    std::mutex mutex;
    /// When each kind was said last: the few that the code names, and SQLite's codes of failure.
    std::unordered_map<std::string, Instant> latest;
};

} // namespace service
