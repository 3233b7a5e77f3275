/*
 * Turns tables of time, lane and plane into single enemies that fly straight down, for levels to
 * lay over a swarm. Each entry sets its own absolute time, so a table may run after other calls
 * wherever they leave the cursor, and two entries may share a moment.
 */
#include "Classes/levels/idioms/SwarmEscorts.h"

namespace cirrus::levels {

void descents(Script& script, std::initializer_list<Descent> timeline) {
    for (const Descent& descent : timeline)
        script.at(descent.time).one(descent.plane, descend(descent.lane));
}

void twinGunEscort(Script& script) {
    // Literals may narrow to the float time inside these braces; a double known only at run time
    // would not compile.
    descents(script, {
                         {1, 0.5, carrier(kEnemyTwinGun)},
                         {10, 0.4, carrier(kEnemyTwinGun)},
                         {20, 0.6, carrier(kEnemyTwinGun)},
                         {30, 0.2, carrier(kEnemyTwinGun)},
                     });
}

// The carriers come at 1.6, 15, 30 and 40 s; the last of them is itself a crossfire.
void crossfireEscort(Script& script) {
    descents(script, {
                         {1, 0.5, kEnemyCrossfire},
                         {1.6, 0.8, carrier(kEnemyTwinGun)},
                         {8, 0.4, kEnemyCrossfire},
                         {15, 0.4, carrier(kEnemyTwinGun)},
                         {16, 0.6, kEnemyCrossfire},
                         {24, 0.2, kEnemyCrossfire},
                         {30, 0.2, carrier(kEnemyTwinGun)},
                         {32, 0.5, kEnemyCrossfire},
                         {40, 0.4, carrier(kEnemyCrossfire)},
                     });
}

// Stars come at 1, 10, 20, 30 and 40 s, after which orbiters alone remain. The two entries at 15 s
// differ in lane, so they descend side by side.
void starEscort(Script& script) {
    descents(script, {
                         {1, 0.5, kEnemyStar},
                         {1.6, 0.8, carrier(kEnemyOrbiter)},
                         {5, 0.4, kEnemyOrbiter},
                         {10, 0.6, kEnemyStar},
                         {15, 0.4, carrier(kEnemyOrbiter)},
                         {15, 0.2, kEnemyOrbiter},
                         {20, 0.5, kEnemyStar},
                         {25, 0.4, carrier(kEnemyOrbiter)},
                         {30, 0.6, kEnemyStar},
                         {35, 0.2, kEnemyOrbiter},
                         {40, 0.5, kEnemyStar},
                         {45, 0.4, kEnemyOrbiter},
                         {50, 0.6, kEnemyOrbiter},
                         {55, 0.2, kEnemyOrbiter},
                         {58, 0.5, kEnemyOrbiter},
                     });
}

} // namespace cirrus::levels
