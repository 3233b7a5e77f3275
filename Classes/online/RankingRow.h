#pragma once

#include <string>
#include <string_view>

namespace cirrus {

/// One row of the world ranking.
struct S_ZVGAMERANK {
    std::string name; ///< whole; `shortName` cuts it for the board
    int score = 0;
    std::string id;
    bool flag = false; ///< set on the service's rows, clear on the player's own
};

/// The characters of a name that start within its first 13 bytes, and "..." if there are more. Stray bytes
/// and control characters become the replacement character.
std::string shortName(std::string_view name);

} // namespace cirrus
