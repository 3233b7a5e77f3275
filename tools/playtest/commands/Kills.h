#pragma once

#include "tools/playtest/harness/Harness.h"

#include <ostream>

// Kills the game at random moments of play, and checks that each event of play was kept whole.

namespace cirrus::playtest {

/// One round, as the process that plays it is told.
struct KillRound {
    std::uint32_t seed = 1;         ///< of the route and of the game
    long killAt = 0;                ///< the store operation before which the game stops; 0 for none
    std::string aim;                ///< an event that the route makes sure to cross, if it can
    std::filesystem::path folder;   ///< where the store's file goes
    std::vector<std::string> reads; ///< what the game reads when it starts again after the kill
};

/// Plays a round's route on a real store, and reports each event and the kill on `report`, a file
/// descriptor. At the kill the process stops itself for its parent to kill; a copy that saves nothing more
/// plays on to the end of the event in hand, so that the report says what the event would have kept. An error
/// goes into the report, and makes it return false.
bool playKillRound(const KillRound& round, int report);

/// Starts the game again on the file that a kill left, plays through the logo to the main menu, and reads
/// the round's values as the game reads them. Reports what each held when the game first touched it, and each
/// value that its digest reset.
bool relaunchKilledRound(const KillRound& round, int report);

/// What the rounds of `runKills` need.
struct KillsSetup {
    std::filesystem::path program; ///< this program, which plays each round through its hidden command
    std::uint32_t seed = 1;
    int rounds = 1;
    int firstRound = 0;
    int jobs = 1; ///< how many rounds run at once
};

/// Plays each round in a child process, kills it, and checks its store. Writes a line for each fault and a
/// last line of JSON, and tells whether every event was kept whole.
bool runKills(const KillsSetup& setup, std::ostream& out);

} // namespace cirrus::playtest
