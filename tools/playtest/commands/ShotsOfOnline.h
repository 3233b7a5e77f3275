#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// Saves pictures of the ranking board, the account form and their dialogs, against a scripted service.
void shootOnlineScreens(const HarnessSetup& setup, const std::filesystem::path& folder);

} // namespace cirrus::playtest
