#pragma once

#include "Classes/battle/AddEnemyStruct.h"

namespace cirrus::levels {

/// A place given as fractions of the window: {0, 0} is its bottom left corner, {1, 1} its top right.
struct Spot {
    Spot(double across, double up);
    explicit Spot(Vec2 inPoints) : point(inPoints) {}

    Vec2 point;
};

/// Just outside the window, as fractions of its width.
inline constexpr double kLeftSide = -0.1;
inline constexpr double kRightSide = 1.1;

/// On the top edge.
inline Spot top(double across) {
    return {across, 1};
}

/// Just out of sight above it.
inline Spot above(double across) {
    return {across, 1.1};
}

/// Where an enemy enters and how it moves from there.
struct Flight {
    Vec2 start;
    MoveStruct move;
};

using Flights = std::vector<Flight>;

// Swinging flights. Each reads its phase from one of the two target fields; the other is `spare`.

/// Rightwards across the window, swinging up and down.
Flight waveAcross(Spot from, float amplitude, float phase, float spare = 0);
/// Down the window, swinging to the right first. `sway` and `swayAttack` are moves of their own that fly
/// alike.
Flight swayRight(Spot from, float amplitude, float spare = 3);
Flight sway(Spot from, float amplitude, float spare = 3);
Flight swayAttack(Spot from, float amplitude, float spare = 3);
/// Down the window, swinging to the left first.
Flight swayLeft(Spot from, float amplitude, float spare = 3);
/// Down from the top edge with the slightest swing.
Flight driftRight(double across);
Flight driftLeft(double across);

// Straight flights. Their records carry an amplitude too, which none of them reads.

/// Ends at the target, as does `lineAttack`.
Flight line(Spot from, Spot to, float amplitude = 3);
Flight lineAttack(Spot from, Spot to, float amplitude = 3);
/// From the top edge straight down to the bottom edge.
Flight descend(double across, float amplitude = 1);
/// As `line`, but faster by a random share.
Flight dive(Spot from, Spot to, float amplitude);
/// Through the target and on out of the window.
Flight through(Spot from, Spot via, float amplitude = 4);
/// To the target, to stay there and fight for a while.
Flight hover(Spot from, Spot at, float amplitude = 3);
/// To the target, to fire once and climb away.
Flight strike(Spot from, Spot at, float amplitude = 5);

} // namespace cirrus::levels
