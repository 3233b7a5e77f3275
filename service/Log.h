#pragma once

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

} // namespace service
