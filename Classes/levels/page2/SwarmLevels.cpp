/*
 * Scripts four levels around swarmWalk, which takes a position in the script, a number and an
 * enemy kind. Levels 18, 30 and 32 then pass the same script on for a second layer of enemies,
 * while level 25 is the walk alone. The escort helpers get no mark from here, only the script as
 * the walk left it.
 */
#include "Classes/levels/idioms/RandomEntries.h"
#include "Classes/levels/idioms/SwarmEscorts.h"
#include "Classes/levels/page2/Page2.h"

namespace cirrus::levels {

void level18(Script& script) {
    swarmWalk(script.at(1), 160, kEnemyTwinGun);
    // Each row is a mark, a lane and an enemy. The marks step by 2 from 1 to 59, giving 30
    // entries, and carriers come at 5, 21 and 41.
    descents(script, {
                         {1, 0.5, kEnemyOrbiter},
                         {3, 0.4, kEnemyCrossfire},
                         {5, 0.6, carrier(kEnemyBomber)},
                         {7, 0.2, kEnemyGunship},
                         {9, 0.5, kEnemyCruiser},
                         {11, 0.4, kEnemyOrbiter},
                         {13, 0.6, kEnemyStar},
                         {15, 0.2, kEnemyBomber},
                         {17, 0.5, kEnemyCruiser},
                         {19, 0.4, kEnemyGunship},
                         {21, 0.6, carrier(kEnemyCrossfire)},
                         {23, 0.2, kEnemyOrbiter},
                         {25, 0.5, kEnemyStar},
                         {27, 0.2, kEnemyCruiser},
                         {29, 0.5, kEnemyCrossfire},
                         {31, 0.5, kEnemyStar},
                         {33, 0.4, kEnemyBomber},
                         {35, 0.6, kEnemyOrbiter},
                         {37, 0.2, kEnemyCrossfire},
                         {39, 0.5, kEnemyBomber},
                         {41, 0.4, carrier(kEnemyGunship)},
                         {43, 0.6, kEnemyCruiser},
                         {45, 0.2, kEnemyStar},
                         {47, 0.5, kEnemyStar},
                         {49, 0.4, kEnemyOrbiter},
                         {51, 0.6, kEnemyBomber},
                         {53, 0.2, kEnemyCruiser},
                         {55, 0.5, kEnemyGunship},
                         {57, 0.2, kEnemyStar},
                         {59, 0.5, kEnemyOrbiter},
                     });
}

void level25(Script& script) {
    // The number follows the tier at the time this runs, for example 20 at tier 2. Unlike the
    // other swarms here, this one names its flight, line.
    swarmWalk(script.at(0), 10 * Script::tier(), kEnemyStar, line);
}

void level30(Script& script) {
    swarmWalk(script.at(1), 110, kEnemyScout);
    twinGunEscort(script);
}

void level32(Script& script) {
    swarmWalk(script.at(1), 130, kEnemyScout);
    crossfireEscort(script);
}

} // namespace cirrus::levels
