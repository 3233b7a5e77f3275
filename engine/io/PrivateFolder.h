#pragma once

#include <filesystem>

namespace engine {

/// Makes the folder, and those above it, where they are missing; the one made last opens to its owner only.
/// Whether that worked shows when something is written there.
inline void makePrivateFolder(const std::filesystem::path& folder) {
    if (std::error_code ignored; std::filesystem::create_directories(folder, ignored))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
}

} // namespace engine
