#pragma once

#include "Classes/levels/Script.h"

// The enemies that descend through a swarm at fixed times and bring its power-ups.

namespace cirrus::levels {

/// One enemy that flies straight down a lane.
struct Descent {
    float time;
    double lane;
    Plane plane;
};

void descents(Script& script, std::initializer_list<Descent> timeline);

void twinGunEscort(Script& script);
void crossfireEscort(Script& script);
void starEscort(Script& script);

} // namespace cirrus::levels
