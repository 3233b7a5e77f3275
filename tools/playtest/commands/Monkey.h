#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// Mistreats the game for at least so many steps, and returns a line of JSON about where that led.
///
/// A missing asset, a negative count, a position that is not finite and a screen that can't be left are each
/// an `Error` that says at which step it happened.
std::string runMonkey(const HarnessSetup& setup, long steps);

} // namespace cirrus::playtest
