#pragma once

#include "engine/io/SdlWindow.h"

#include <filesystem>
#include <optional>

namespace desktop {

/// The game's usual proportions, and the window's size where the screen has room.
inline constexpr engine::Size kPortrait{640, 960};

/// What the command line asks for.
struct Options {
    engine::WindowSettings window;
    /// The game lays itself out once, for this frame; a window of other proportions shows it between bars.
    engine::Size layoutFrame = kPortrait;
    std::filesystem::path dataFolder;
    bool isVerbose = false;
};

/// None when all that was asked for is the help or the version, which it prints. A bad option is an `Error`.
std::optional<Options> parseOptions(int count, const char* const* arguments);

} // namespace desktop
