#pragma once

#include <filesystem>

namespace desktop {

/// The name of the assets' folder below the resource root.
inline constexpr const char* kAssetFolder = "texture";

/// The folder that holds the assets' folder, found from where the program lies: in a build or installed.
std::filesystem::path findResourceRoot();

/// Where the network module lies, in a build or installed.
std::filesystem::path networkModulePath();

/// The game's own folder among the user's data, as the XDG rules place it.
std::filesystem::path defaultDataFolder();

} // namespace desktop
