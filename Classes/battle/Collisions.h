#pragma once

#include "Classes/foundation/Prelude.h"

// How near things may come to the pilot's centre before they hurt her. Only her core is vulnerable.

namespace cirrus {

inline float bulletReach(const Node& bullet, const Node& pilot) {
    return 0.25f * bullet.width() + pilot.width() / 6;
}

inline float ramReach(const Node& enemy, const Node& pilot) {
    return 0.25f * enemy.width() + 0.25f * pilot.width();
}

} // namespace cirrus
