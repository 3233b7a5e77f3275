/*
 * Lays a swarm first and then, except in level7, an escort whose absolute times ignore the cursor
 * the swarm leaves; level7 instead scales its swarm by tier, passing 120 at tier 2.
 */
#include "Classes/levels/idioms/RandomEntries.h"
#include "Classes/levels/idioms/SwarmEscorts.h"
#include "Classes/levels/page1/Page1.h"

namespace cirrus::levels {

void level5(Script& script) {
    swarmWalk(script.at(1), 80, kEnemyDrone);
    twinGunEscort(script);
}

void level7(Script& script) {
    edgeSwarm(script.at(0), 10 * Script::tier() + 100, kEnemyTwinGun);
}

void level14(Script& script) {
    swarmWalk(script.at(1), 100, kEnemyDrone);
    crossfireEscort(script);
}

void level15(Script& script) {
    swarmWalk(script.at(1), 140, kEnemyScout);
    starEscort(script);
}

} // namespace cirrus::levels
