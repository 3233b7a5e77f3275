#pragma once

#include "Classes/battle/AddEnemyStruct.h"
#include "tools/playtest/harness/Harness.h"

#include <span>

namespace cirrus::playtest {

/// Opens a level's battle and has its script run afresh, in a window of exactly this many design points and
/// straight after seeding. The tutorial gives the waves that follow its second board.
std::vector<AddEnemyStruct> spawnsOf(Harness& game, int level, Size window, std::uint32_t seed);

/// A header and one line for each spawn.
std::string spawnsAsCsv(std::span<const AddEnemyStruct> spawns);

} // namespace cirrus::playtest
