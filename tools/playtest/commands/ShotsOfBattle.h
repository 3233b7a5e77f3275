#pragma once

#include "tools/playtest/commands/Shots.h"

namespace cirrus::playtest {

/// Shows the camera every screen that is shown inside a battle.
void shootBattleScreens(const HarnessSetup& setup, const Camera& camera);

} // namespace cirrus::playtest
