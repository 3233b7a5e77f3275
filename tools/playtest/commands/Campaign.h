#pragma once

#include "tools/playtest/harness/Harness.h"

#include <ostream>

namespace cirrus::playtest {

/// Plays a new install from its logo through the tutorial and every level, by touches alone, on the coins
/// that it earns. Writes a line of JSON for each battle and one for the whole, and tells whether all were
/// won.
bool playCampaign(HarnessSetup setup, std::ostream& out);

} // namespace cirrus::playtest
