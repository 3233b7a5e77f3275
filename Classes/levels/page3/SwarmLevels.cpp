/*
 * Scripts levels 40, 46, 47 and 48 with swarm walks, adding an escort to the last three.
 */
#include "Classes/levels/idioms/RandomEntries.h"
#include "Classes/levels/idioms/SwarmEscorts.h"
#include "Classes/levels/page3/Page3.h"

namespace cirrus::levels {

void level40(Script& script) {
    swarmWalk(script.at(1), 200, kEnemyStar);
}

void level46(Script& script) {
    swarmWalk(script.at(1), 100, kEnemyOrbiter);
    twinGunEscort(script);
}

void level47(Script& script) {
    swarmWalk(script.at(1), 100, kEnemyOrbiter);
    crossfireEscort(script);
}

void level48(Script& script) {
    swarmWalk(script.at(1), 30, kEnemyScout);
    // Passes the script without at(), so each later walk goes on from where the script stands; the
    // five numbers add up to 170.
    swarmWalk(script, 30, kEnemyOrbiter);
    swarmWalk(script, 30, kEnemyCrossfire);
    swarmWalk(script, 50, kEnemyTwinGun);
    swarmWalk(script, 30, kEnemyStar);
    starEscort(script);
}

} // namespace cirrus::levels
