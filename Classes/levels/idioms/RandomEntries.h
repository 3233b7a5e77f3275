#pragma once

#include "Classes/levels/Script.h"

// Every draw that the scripts make is made here, each into a local of its own so that their order is fixed.

namespace cirrus::levels {

/// Out of sight above the window, anywhere but in its outer tenths.
Spot anywhereAbove();

/// A stream of enemies, up to a second apart, each straight down a lane of its own from `anywhereAbove`.
void swarmWalk(Script& script, int count, kEnemy kind, Flight (*move)(Spot, Spot, float) = dive);
/// Such a stream that appears right on the top edge.
void edgeSwarm(Script& script, int count, kEnemy kind);

/// A raid from beside the window, at a random height, on a random point in its upper half. All in fractions
/// of the window.
struct SideEntry {
    double x = kLeftSide;
    double highest = 0.8;     ///< of the start
    double targetLeft = 0.1;  ///< the target lies up to 0.8 to the right of this
    double targetDepth = 0.3; ///< and up to this much above the middle
    float amplitude = 5;

    Flight draw() const;
};

/// Drones, each on a side entry of its own.
void sideRaiders(Script& script, int count, Cargo cargo = kNoCargo, const SideEntry& entry = {});
/// Twin guns that slant down from one random x to another.
void slantingRaiders(Script& script, int count);

/// Columns of five to ten scouts, each straight down a random lane and overlapping the one before.
void randomColumns(Script& script, int count);
/// Pairs of columns of scouts that cross the window from both sides at random heights.
void crossingColumns(Script& script, int pairs);

} // namespace cirrus::levels
