/*
 * Builds three levels from shared offensives and a siege; level31 also lays columns of stars over
 * its offensive.
 */
#include "Classes/levels/idioms/Offensives.h"
#include "Classes/levels/idioms/Siege.h"
#include "Classes/levels/page2/Page2.h"

namespace cirrus::levels {

namespace {

/// Six stars that sway towards the left from the left half of the window, and the other way from the right.
void starColumn(Script& script, double lane) {
    // Time and spacing come from the script as the caller left it. The test is strict, so the
    // middle lane 0.5 sways left.
    script.column(6, kEnemyStar, lane > 0.5 ? swayRight(top(lane), 3) : swayLeft(top(lane), 3));
}

} // namespace

void level17(Script& script) {
    // Has to come first: the reinforcements set no time of their own and continue from its cursor.
    siege(script, SiegeForce::Light);
    reinforceSiege(script, 1, {kEnemyTwinGun, kEnemyGunship, kEnemyCrossfire, kEnemyGunship});
    reinforceSiege(script, 1, {kEnemyTwinGun, kEnemyGunship, kEnemyCrossfire, kEnemyGunship});
    reinforceSiege(script, 1, {kEnemyTwinGun, carrier(kEnemyGunship), kEnemyCrossfire, kEnemyGunship});
    reinforceSiege(script, 2, {kEnemyCrossfire});
    reinforceSiege(script, 1, {kEnemyGunship, kEnemyTwinGun, kEnemyGunship, kEnemyCrossfire});
    reinforceSiege(script, 1,
                   {kEnemyGunship, kEnemyTwinGun, carrier(kEnemyGunship), kEnemyCrossfire, kEnemyGunship});
}

void level27(Script& script) {
    grandOffensive(script, {.isHeavy = true});
}

void level31(Script& script) {
    grandOffensive(script, {.isHeavy = true, .raidCargo = kPowerUp});

    constexpr std::array kLanes{0.4, 0.6, 0.3, 0.7, 0.5};
    // Columns start at 1, 6 and so on up to 56 s, and the lanes repeat after five. Six stars at
    // 1.5 s span 7.5 s, so neighbouring columns overlap.
    for (int i = 0; i < 12; ++i)
        starColumn(script.at(1 + 5 * i).every(1.5), kLanes[i % kLanes.size()]);
    // Set once for the three columns below, so they follow one another instead of all starting at
    // 60 s.
    script.at(60).every(0.5);
    for (const double lane : {0.5, 0.3, 0.7})
        starColumn(script, lane);
}

} // namespace cirrus::levels
