#pragma once

#include "tools/playtest/commands/Shots.h"

namespace cirrus::playtest {

/// Shows the camera the ranking board, the account form and their dialogs, against a scripted service.
void shootOnlineScreens(const HarnessSetup& setup, const Camera& camera);

} // namespace cirrus::playtest
