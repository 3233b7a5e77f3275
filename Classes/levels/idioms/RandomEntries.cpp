/*
 * Draws random starts, targets, lengths and steps, and writes the enemies that use them. Positions
 * are drawn in window points and turned into spots, and the swarms, raids and columns are loops
 * over such draws. Since all draws come from one random sequence, adding, dropping or reordering
 * one changes what follows it.
 */
#include "Classes/levels/idioms/RandomEntries.h"

namespace cirrus::levels {
namespace {

constexpr double kBelowWindow = -0.1;

/// A point from `least` to `least + range` of a length.
float drawAlong(float length, double least, double range) {
    // With a length of 320, least 0.1 and range 0.8, a fraction of 0.5 gives 32 + 128 = 160.
    const float drawn = randomFraction() * length;
    return static_cast<float>(static_cast<float>(least) * length + drawn * range);
}

float drawX(double least = 0.1) {
    return drawAlong(windowSize().width, least, 0.8);
}

float drawY(double least, double range) {
    return drawAlong(windowSize().height, least, range);
}

Spot randomLaneAt(double up) {
    // drawX is already in points, so the fraction goes through a Spot of its own to get a y in
    // points as well.
    return Spot(Vec2{drawX(), Spot(0, up).point.y});
}

Spot randomHeightAt(double across, double least, double range) {
    return Spot(Vec2{Spot(across, 0).point.x, drawY(least, range)});
}

Spot straightBelow(Spot start) {
    return Spot(Vec2{start.point.x, Spot(0, kBelowWindow).point.y});
}

// The caller draws the start before this is entered, and the far end is drawn here, in the lower
// 0.6 of the height.
void crossingColumn(Script& script, Spot start, double farSide) {
    script.column(5, kEnemyScout, through(start, randomHeightAt(farSide, 0, 0.6)));
}

} // namespace

Spot anywhereAbove() {
    return randomLaneAt(1.1);
}

void swarmWalk(Script& script, int count, kEnemy kind, Flight (*move)(Spot, Spot, float)) {
    for (int i = 0; i < count; ++i) {
        // The step is drawn before the enemy it follows, and the last one stays set on return, so
        // callers need every() before they write more.
        script.every(randomFraction());
        const Spot start = anywhereAbove();
        // Runs from 2 to 6; a fraction of 0.5 gives 4.
        const float amplitude = 2 + 4 * randomFraction();
        script.one(kind, move(start, straightBelow(start), amplitude));
    }
}

void edgeSwarm(Script& script, int count, kEnemy kind) {
    for (int i = 0; i < count; ++i) {
        script.every(randomFraction());
        const Spot start = randomLaneAt(1);
        script.one(kind, line(start, straightBelow(start), 5));
    }
}

Flight SideEntry::draw() const {
    const Spot start = randomHeightAt(x, 0, highest);
    // Drawn in statements of their own, because C++ leaves the order of evaluating the arguments
    // of one call open.
    const float targetX = drawX(targetLeft);
    const float targetY = drawY(0.5, targetDepth);
    return strike(start, Spot(Vec2{targetX, targetY}), amplitude);
}

void sideRaiders(Script& script, int count, Cargo cargo, const SideEntry& entry) {
    // The spacing is the step the caller has set, and each drone gets a fresh draw.
    for (int i = 0; i < count; ++i)
        script.one({kEnemyDrone, cargo}, entry.draw());
}

void slantingRaiders(Script& script, int count) {
    for (int i = 0; i < count; ++i) {
        const Spot start = anywhereAbove();
        const Spot target = randomLaneAt(kBelowWindow);
        script.one(kEnemyTwinGun, strike(start, target));
    }
}

void randomColumns(Script& script, int count) {
    constexpr float kOverlapSeconds = 1;
    for (int i = 0; i < count; ++i) {
        const Spot start = anywhereAbove();
        // The cast rounds down, so a fraction of 0.5 gives seven scouts.
        const int length = static_cast<int>(5 + 5 * randomFraction());
        // Steps back before the first column too, into whatever the caller wrote last. At 0.5 s a
        // step, a column of six is followed 2 s after its start, before its last scout is due.
        script.wait(-kOverlapSeconds).column(length, kEnemyScout, line(start, straightBelow(start), 8));
    }
}

void crossingColumns(Script& script, int pairs) {
    const float start = script.now();
    for (int i = 0; i < pairs; ++i)
        crossingColumn(script, randomHeightAt(kLeftSide, 0.1, 0.8), kRightSide);
    // All columns from the left are written by now, one after another. Rewinding lets those from
    // the right run alongside, and as both sides have the same number of scouts, the cursor ends
    // where the left side left it.
    script.at(start);
    for (int i = 0; i < pairs; ++i)
        crossingColumn(script, randomHeightAt(kRightSide, 0, 1), kLeftSide);
}

} // namespace cirrus::levels
