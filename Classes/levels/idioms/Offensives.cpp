/*
 * Writes two long timelines, each as an opening, a middle and a finale built from small shared
 * waves. The opening sets the cursor to 0 and the step to kStep, and the later parts go on from
 * wherever the cursor stands, so the order of the three calls matters. Helpers that run two
 * columns side by side note the start time and rewind to it. The tier lengthens columns and
 * switches whole waves on.
 */
#include "Classes/levels/idioms/Offensives.h"

#include "Classes/levels/idioms/Formations.h"
#include "Classes/levels/idioms/RandomEntries.h"

namespace cirrus::levels {
namespace {

constexpr float kStep = 0.5f;

// The flights that both offensives keep coming back to.

Flight cornerPass() {
    return through({-0.2, 1}, {0.6, 0.6});
}

Flight steepPass() {
    return through({-0.2, 1}, {0.2, 0.8});
}

Flight downTheLeft() {
    return swayRight(above(0.2), 4, 5);
}

Flight downTheRight() {
    return swayLeft(above(0.9), 4);
}

Flight dropThrough(double lane) {
    return line(above(lane), {lane, -0.1});
}

Flight postBelow(double lane) {
    return hover(above(lane), {lane, 0.7});
}

Flight postFromLeft() {
    return hover({kLeftSide, 0.9}, {0.3, 0.7});
}

Flight postFromRight() {
    return hover({kRightSide, 0.8}, {0.5, 0.7});
}

Flight lowPost(double from, double lane) {
    return hover(top(from), {lane, 0.6}, 2);
}

// Flies at one second a step and then sets kStep, not the step the caller had. Code after it can
// count on kStep.
void fighterPass(Script& script, int count) {
    script.every(1).column(count, kEnemyFighter, lineAttack({kLeftSide, 0.7}, {kRightSide, 0.4}, 2));
    script.every(kStep);
}

// Takes cursor and step from the caller. The length covers the scouts and the twin guns, while the
// crossfire plane stays single.
void openingWave(Script& script, int length) {
    script.column(length, kEnemyScout, swayLeft(top(0.9), 4));
    script.column(length, kEnemyTwinGun, cornerPass());
    script.one(kEnemyCrossfire, postBelow(0.4));
}

void bomberWave(Script& script) {
    script.one(kEnemyBomber, postBelow(0.7));
    script.column(5, kEnemyScout, downTheLeft());
}

/// A column down each side at once, and after a pause a pass from the corner.
void flankingWave(Script& script, kEnemy rightKind, float pause) {
    const float start = script.now();
    script.column(5, kEnemyTwinGun, swayAttack({kLeftSide, 0.7}, 4));
    // Rewinds so that both sides fly together. Both columns have five planes, so the cursor ends
    // in the same place as after the first, and the pause counts from there. At 0.5 s a step that
    // is 2.5 s after the start.
    script.at(start).column(5, rightKind, swayLeft({kRightSide, 0.7}, 4, 4));
    script.wait(pause).column(5, kEnemyTwinGun, cornerPass());
}

void raidsFromBothSides(Script& script) {
    const float start = script.now();
    // Both sides start at the same time with five drones each, so the cursor ends as if one side
    // had flown. The depth of 0.4 spreads the targets from 0.5 to 0.9 of the height.
    for (const double side : {kLeftSide, kRightSide})
        sideRaiders(script.at(start), 5, kNoCargo, {.x = side, .targetDepth = 0.4, .amplitude = 3});
}

void crossingWave(Script& script, kEnemy leader, kEnemy tail, int tailLength) {
    script.one(leader, postFromRight());
    script.wait(1).column(5, kEnemyTwinGun, waveAcross({kLeftSide, 0.9}, 4, 0, 5));
    script.column(tailLength, tail, downTheRight());
}

void grandOpening(Script& script, int tier, GrandOffensive options) {
    // Tier 1 gets columns of two here, and of the waves below just the side raid and the crossing
    // wave. Tier 2 adds the carriers, the bomber and the raids from both sides, and tier 3 the
    // crossing columns and the flanking wave.
    openingWave(script.at(0).every(kStep), tier + 1);
    script.wait(1);
    if (tier > 2) {
        crossingColumns(script, 2 * tier);
        script.wait(1);
    }
    if (tier > 1) {
        script.column(5, kEnemyTwinGun, swayAttack({0.4, 1.2}, 3), CargoOn{4});
        script.one(carrier(kEnemyOrbiter), dropThrough(0.4));
        bomberWave(script);
    }
    // The cargo goes to every drone of this raid, so its worth grows with the tier: two drops at
    // tier 1, six at tier 3.
    sideRaiders(script, 2 * tier, options.raidCargo);
    if (tier > 2) {
        flankingWave(script, kEnemyTwinGun, 0.5);
        script.one(carrier(kEnemyOrbiter), dropThrough(0.4));
    }
    crossingWave(script, options.isHeavy ? kEnemyCruiser : kEnemyCrossfire, kEnemyFighter, 2 * tier);
    script.wait(1);
    if (tier > 1) {
        raidsFromBothSides(script);
        script.wait(1);
    }
}

void grandMiddle(Script& script, int tier) {
    // The + 2 also keeps the carrier in the column: at tier 1 it has exactly four planes, and the
    // fourth holds the power-up.
    script.column(2 * tier + 2, kEnemyTwinGun, swayAttack(above(0.8), 3), CargoOn{4});
    script.one(kEnemyCrossfire, postBelow(0.7));
    script.column(2 * tier + 2, kEnemyTwinGun, waveAcross({kLeftSide, 0.5}, 1, 0, 6));
    script.wait(1).one(kEnemyCrossfire, hover({kLeftSide, 0.8}, {0.3, 0.7}, 4));
    script.column(tier, kEnemyTwinGun, swayLeft(above(0.95), 4, 4));
    script.wait(1).column(tier + 1, kEnemyTwinGun, cornerPass());
    script.wait(1).one(kEnemyBomber, postFromLeft());
    script.wait(1).column(2 * tier, kEnemyFighter, downTheRight());
    fighterPass(script, tier + 1);
    // randomColumns steps back one second before its first column, so this wait leaves a net gap
    // of 0.5 s.
    randomColumns(script.wait(1.5), 2 * tier);
    script.one(kEnemyBomber, postBelow(0.7));
    script.column(5, kEnemyScout, swayAttack(above(0.2), 4, 5));
    sideRaiders(script, 2 * tier);
    script.wait(1).one(kEnemyBomber, postBelow(0.7));
}

void grandFinale(Script& script, int tier, bool isHeavy) {
    const kEnemy wing = isHeavy ? kEnemyOrbiter : kEnemyTwinGun;
    // The length is fixed at five here, whatever the tier.
    openingWave(script, 5);
    script.wait(2);
    if (tier > 1) {
        crossingColumns(script, 8);
        script.wait(0.3);
    }
    script.one(carrier(kEnemyOrbiter), dropThrough(0.4));
    bomberWave(script);
    sideRaiders(script, 2 * tier);
    // The eight planes drop in one after another from left to right, 3.5 s from first to last at
    // kStep. Carrier 8 is the last of them, in lane 0.9, so the number has to follow any change to
    // the lanes.
    script.group(wing, inLanes({0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, dropThrough), PowerUpsOn{8});
    bomberWave(script);
    sideRaiders(script, 2 * tier + 2);
    // The wing kind flies down the right side only, and the longer pause sets the corner pass well
    // apart from the two columns.
    flankingWave(script, wing, 2.5);
    script.one(carrier(wing), dropThrough(0.4));
    crossingWave(script, isHeavy ? kEnemyCruiser : kEnemyBomber, wing, 2 * tier);
}

/// A crossfire plane takes the middle, and scouts follow it.
void crossfireWave(Script& script, Cargo cargo, float pause = 1) {
    // Brings its own second of lead-in, so callers need no wait before it. The pause runs between
    // the crossfire plane and the scouts.
    script.wait(1).one({kEnemyCrossfire, cargo}, lowPost(0.5, 0.5));
    script.wait(pause).column(5, kEnemyScout, downTheLeft());
}

void crossfireOpening(Script& script, int tier, Supplies supplies) {
    const bool isPlenty = supplies == Supplies::Plenty;
    // Plenty adds a power-up to the first crossfire wave and, above tier 2, to a bomber. Scarce
    // leaves both empty.
    const Cargo extra = isPlenty ? kPowerUp : kNoCargo;
    script.at(0).every(kStep).column(5, kEnemyTwinGun, cornerPass());
    script.one(kEnemyBomber, postFromLeft());
    script.wait(1).one(carrier(kEnemyCrossfire), hover(above(0.8), {0.7, 0.9}));
    sideRaiders(script.wait(1), 8);
    script.wait(1).column(5, kEnemyTwinGun, cornerPass());
    script.one(kEnemyBomber, postFromLeft());
    // The carrier is the last of the three. It has cargo in either case, and Plenty only raises it
    // to full power.
    script.wait(1).column(3, kEnemyOrbiter, steepPass(), CargoOn{3, isPlenty ? kFullPower : kPowerUp});
    script.one(kEnemyCruiser, hover(above(0.8), {0.5, 0.7}));
    if (tier > 1) {
        const float start = script.now();
        script.column(5, kEnemyOrbiter, cornerPass());
        // The eight fighters start together with the five orbiters and outlast them. As the longer
        // column is written last, the cursor ends behind it, 4 s after the start, and the wait
        // makes that 7.5 s.
        script.at(start).column(8, kEnemyFighter, downTheRight());
        script.wait(3.5);
    }
    crossfireWave(script, extra);
    sideRaiders(script, 2 * tier);
    script.wait(1).one(kEnemyCrossfire, lowPost(0.1, 0.2));
    if (tier > 2)
        script.one({kEnemyBomber, extra}, postBelow(0.7));
    slantingRaiders(script.wait(1), 2 * tier);
    script.column(8, kEnemyFighter, downTheRight());
    fighterPass(script, 3);
    // There is no wait before this, so the first random column starts a second back, together with
    // the last of the three fighters.
    randomColumns(script, tier + 2);
}

void crossfireMiddle(Script& script, int tier) {
    crossfireWave(script, kNoCargo);
    if (tier > 1)
        sideRaiders(script, 2 * tier);
    script.column(2 * tier, kEnemyOrbiter, steepPass(), CargoOn{3});
    script.column(5, kEnemyScout, swayLeft(above(0.9), 2, 5));
    script.wait(1).one(kEnemyCruiser, postFromRight());
    script.wait(1).one(carrier(kEnemyCrossfire), lowPost(0.9, 0.8));
    script.wait(1).column(5, kEnemyTwinGun, cornerPass());
    crossfireWave(script, kNoCargo);
    sideRaiders(script, 2 * tier + 2);
    script.column(5, kEnemyScout, downTheLeft());
}

void crossfireFinale(Script& script, int tier, Supplies supplies) {
    const Cargo extra = supplies == Supplies::Plenty ? kPowerUp : kNoCargo;
    script.wait(1).one({kEnemyCrossfire, extra}, lowPost(0.1, 0.2));
    // Stands outside the condition, so without the bomber the two waits add up to two seconds
    // before the raiders.
    script.wait(1);
    if (tier > 2)
        script.one(kEnemyBomber, postBelow(0.7));
    slantingRaiders(script.wait(1), 2 * tier);
    // This power-up does not depend on the supplies.
    crossfireWave(script, kPowerUp, 1.5);
    if (tier > 1) {
        script.one(kEnemyCrossfire, lowPost(0.1, 0.2));
        script.one(kEnemyBomber, postBelow(0.7));
    }
    slantingRaiders(script.wait(1), 8);
    script.one(kEnemyGunship, hover(above(0.1), {0.2, 0.6}, 2));
    if (tier > 1)
        script.wait(1).one({kEnemyBomber, extra}, postFromLeft());
}

} // namespace

// Reads the tier once, so all three parts are written for the same difficulty.
void grandOffensive(Script& script, GrandOffensive options) {
    const int tier = Script::tier();
    grandOpening(script, tier, options);
    grandMiddle(script, tier);
    grandFinale(script, tier, options.isHeavy);
}

// The opening must come first here too, as it resets the cursor and the step that the other two
// build on.
void crossfireOffensive(Script& script, Supplies supplies) {
    const int tier = Script::tier();
    crossfireOpening(script, tier, supplies);
    crossfireMiddle(script, tier);
    crossfireFinale(script, tier, supplies);
}

} // namespace cirrus::levels
