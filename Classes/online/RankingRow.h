#pragma once

#include <string>

namespace cirrus {

class JsonValue;

/// One row of the world ranking.
struct S_ZVGAMERANK {
    static S_ZVGAMERANK fromEntry(JsonValue entry);
    /// From the stored account name and total score.
    static S_ZVGAMERANK ofPlayer();

    std::string name; ///< as the board shows it: cut, and on one line
    int score = 0;
    std::string id;
    bool flag = false;   ///< set on the service's rows, clear on the player's own
    std::string account; ///< the whole name, by which the player is recognised
};

} // namespace cirrus
