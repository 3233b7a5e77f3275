#pragma once

#include "Classes/levels/Script.h"

namespace cirrus::levels {

enum class SiegeForce { Light, Heavy };

/// Lone attackers that drop in anywhere and take up fixed posts. From 34 s or so, every newcomer makes for
/// the last of these posts; the level adds those with `reinforceSiege`.
void siege(Script& script, SiegeForce force);
void reinforceSiege(Script& script, float pause, std::initializer_list<Plane> planes);

} // namespace cirrus::levels
