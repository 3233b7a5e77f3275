#pragma once

#include "Classes/levels/Script.h"

// The two long timelines that grow with the tier.

namespace cirrus::levels {

/// What sets one run of the grand offensive apart from another.
struct GrandOffensive {
    bool isHeavy = false;       ///< cruisers on the right flank, and orbiters for the last twin guns
    Cargo raidCargo = kNoCargo; ///< of each drone in the first side raid
};

void grandOffensive(Script& script, GrandOffensive options);

enum class Supplies { Scarce, Plenty };

void crossfireOffensive(Script& script, Supplies supplies);

} // namespace cirrus::levels
