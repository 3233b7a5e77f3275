/*
 * Queues a parade of short waves, two columns of scouts, and the parade again. The waves are
 * chained through the script's cursor alone, so changing the length of one shifts those after it.
 * The tier sets the length of three twin-gun columns and, in the first parade, of one fighter
 * column.
 */
#include "Classes/levels/TutorialWaves.h"

namespace cirrus::levels {
namespace {

constexpr float kStep = 0.3f;

void parade(Script& script, int fighters) {
    const int tier = Script::tier();
    const Spot corner{-0.2, 1};
    script.every(kStep).column(2, kEnemyDrone, swayRight(corner, 5, 5));
    script.one(kEnemyDrone, swayAttack(corner, 5, 5));
    script.column(3, kEnemyDrone, swayRight(corner, 5, 5));
    script.one(kEnemyDrone, swayAttack(corner, 5, 5));
    // CargoOn{1} leaves the cargo at its default, so the first of the five drops a power-up.
    script.column(5, kEnemyFighter, swayRight({0.4, 1.2}, 3), CargoOn{1});
    script.column(2, kEnemyScout, swayAttack({0.1, 1.2}, 3));
    script.column(fighters, kEnemyFighter, swayRight({0.1, 1.2}, 3));
    script.column(2, kEnemyTwinGun, swayAttack({0.6, 1.2}, 3));
    script.column(tier, kEnemyTwinGun, swayAttack({0.6, 1.2}, 3));
    script.column(tier, kEnemyTwinGun, swayLeft({kRightSide, 0.7}, 4, 4));
    script.column(tier, kEnemyTwinGun, through(corner, {0.6, 0.6}));
    script.column(3, kEnemyFighter, strike({kRightSide, 0.5}, {0.8, 0.5}, 3));
    script.column(3, kEnemyFighter, strike({kLeftSide, 0.5}, {0.2, 0.5}, 3));
    script.one(kEnemyGunship, hover(above(0.4), {0.4, 0.7}));
    script.one(kEnemyDrone, swayRight(above(0.4), 3, 5));
    script.column(2, kEnemyDrone, swayAttack(above(0.4), 3, 5));
    script.column(2, kEnemyTwinGun, swayAttack(above(0.4), 3, 5));
    script.column(2, kEnemyDrone, swayRight(above(0.4), 3, 5));
    script.one(kEnemyDrone, swayRight(above(0.4), 3, 5));
    // Five steps of 0.3 s leave a gap of 1.5 s before the closing pair.
    script.wait(5 * kStep).one(kEnemyTwinGun, lineAttack(above(kLeftSide), {kRightSide, -0.1}));
    script.one(kEnemyTwinGun, lineAttack(above(kRightSide), {kLeftSide, -0.1}));
}

} // namespace

void tutorialWaves(Script& script) {
    parade(script.at(0), Script::tier() + 1);
    // After a pause of 0.9 s, both scout columns fly at a step of 0.6 s. The parade that follows
    // sets its own step again.
    script.wait(3 * kStep).every(2 * kStep).column(4, kEnemyScout, strike(above(kRightSide), {0.2, 0.7}, 3));
    script.column(4, kEnemyScout, strike(above(kLeftSide), {0.8, 0.7}, 3));
    // No at() here, so the second parade starts where the scouts left the cursor.
    parade(script, 5);
}

} // namespace cirrus::levels
