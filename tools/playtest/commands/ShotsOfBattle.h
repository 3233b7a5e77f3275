#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// Saves a picture of every screen that is shown inside a battle.
void shootBattleScreens(const HarnessSetup& setup, const std::filesystem::path& folder);

} // namespace cirrus::playtest
