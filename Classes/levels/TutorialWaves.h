#pragma once

#include "Classes/levels/Script.h"

namespace cirrus::levels {

/// A taste of most ways to fly, twice over.
void tutorialWaves(Script& script);

} // namespace cirrus::levels
