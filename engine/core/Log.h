#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

/// Receives the diagnostic log, a line at a time.
using LogSink = std::function<void(std::string_view line)>;

/// Where the log goes. Empty, as it starts, it keeps the game quiet. Main thread only.
inline LogSink logSink;

template <class... Args>
void logLine(fmt::format_string<Args...> format, Args&&... args) {
    if (logSink)
        logSink(fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
