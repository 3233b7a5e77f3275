/*
 * Builds a long assault in two parts around the caller's heavy enemy, with fixed places for the
 * stars and drones. Both parts go through rowFormation on the same script: the first is anchored
 * at second 0, the second starts from the cursor the first leaves behind. Every row holds one
 * star, and all but one also hold a drone; the heavy kind fills the remaining places.
 */
#include "Classes/levels/idioms/StarRows.h"

#include "Classes/levels/idioms/RowFormation.h"

namespace cirrus::levels {

void starRows(Script& script, kEnemy heavy, float breather) {
    // Shared by both runs, so a change here alters the length of each by 18 times the difference.
    constexpr float kInterval = 2.5f;
    // 18 rows at 2.5 s put the last one at 42.5 s and the cursor at 45 s. The carriers are drones
    // in the first and sixteenth rows, at 0 and 37.5 s.
    rowFormation(script.at(0), kInterval,
                 {
                     {carrier(kEnemyDrone), heavy, heavy, kEnemyStar, heavy},
                     {kEnemyDrone, kEnemyStar, heavy, heavy, heavy},
                     {heavy, kEnemyDrone, heavy, kEnemyStar, heavy},
                     {heavy, kEnemyStar, heavy, kEnemyDrone, heavy},
                     {heavy, kEnemyStar, heavy, kEnemyDrone, heavy},
                     {heavy, heavy, heavy, kEnemyDrone, kEnemyStar},
                     {kEnemyDrone, heavy, kEnemyStar, heavy, heavy},
                     {heavy, kEnemyDrone, heavy, kEnemyStar, heavy},
                     {heavy, heavy, heavy, kEnemyDrone, kEnemyStar},
                     {heavy, kEnemyStar, kEnemyDrone, heavy, heavy},
                     {heavy, heavy, kEnemyStar, kEnemyDrone, heavy},
                     {heavy, kEnemyDrone, kEnemyStar, heavy, heavy},
                     {kEnemyDrone, heavy, heavy, heavy, kEnemyStar},
                     {heavy, heavy, heavy, kEnemyStar, kEnemyDrone},
                     {kEnemyStar, heavy, heavy, kEnemyDrone, heavy},
                     {heavy, heavy, carrier(kEnemyDrone), kEnemyStar, heavy},
                     {kEnemyDrone, heavy, heavy, heavy, kEnemyStar},
                     {kEnemyStar, heavy, heavy, heavy, kEnemyDrone},
                 });
    // The breather adds to the interval already waited after the last row: with 5 s the gap
    // between rows is 7.5 s and this run starts at 50 s. Its tenth row has no drone, and its only
    // carrier is in the eleventh.
    rowFormation(script.wait(breather), kInterval,
                 {
                     {heavy, kEnemyStar, heavy, kEnemyDrone, heavy},
                     {heavy, kEnemyStar, kEnemyDrone, heavy, heavy},
                     {heavy, kEnemyStar, heavy, kEnemyDrone, heavy},
                     {kEnemyDrone, heavy, kEnemyStar, heavy, heavy},
                     {heavy, heavy, heavy, kEnemyStar, kEnemyDrone},
                     {heavy, kEnemyDrone, kEnemyStar, heavy, heavy},
                     {kEnemyDrone, heavy, heavy, kEnemyStar, heavy},
                     {kEnemyStar, heavy, heavy, heavy, kEnemyDrone},
                     {heavy, kEnemyStar, kEnemyDrone, heavy, heavy},
                     {heavy, kEnemyStar, heavy, heavy, heavy},
                     {heavy, kEnemyStar, heavy, carrier(kEnemyDrone), heavy},
                     {heavy, heavy, kEnemyDrone, kEnemyStar, heavy},
                     {kEnemyDrone, kEnemyStar, heavy, heavy, heavy},
                     {heavy, kEnemyStar, heavy, heavy, kEnemyDrone},
                     {heavy, kEnemyStar, kEnemyDrone, heavy, heavy},
                     {heavy, kEnemyStar, heavy, heavy, kEnemyDrone},
                     {heavy, kEnemyStar, heavy, kEnemyDrone, heavy},
                     {kEnemyDrone, kEnemyStar, heavy, heavy, heavy},
                 });
}

} // namespace cirrus::levels
