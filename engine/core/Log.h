#pragma once

#include "engine/core/Shared.h"
#include "engine/core/Utf8.h"

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

/// Receives the diagnostic log, a line at a time. What a line quotes from outside may hold anything, so its
/// control characters come escaped: none can move the cursor, or start a terminal's command.
using LogSink = std::function<void(std::string_view line)>;

/// Where the log goes. Empty, as it starts, it keeps the game quiet. Main thread only.
CIRRUS_SHARED inline LogSink logSink;

template <class... Args>
void logLine(fmt::format_string<Args...> format, Args&&... args) {
    if (logSink)
        logSink(utf8::escaped(fmt::format(format, std::forward<Args>(args)...)));
}

} // namespace engine
