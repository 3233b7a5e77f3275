#pragma once

#include "tools/playtest/player/Staging.h"

namespace cirrus::playtest {

/// How a battle went.
struct BattleReport {
    Sortie sortie;
    bool isWon = false;
    int steps = 0;
    int coins = 0;
    int score = 0;            ///< for enemies and crystals
    int hits = 0;             ///< that the pilot took
    std::uint64_t digest = 0; ///< of how things stood after every step
};

/// Has the autopilot fly one battle with a new player's supplies. Given a folder, a setup that draws saves a
/// screenshot there every few seconds.
BattleReport playBattle(const HarnessSetup& setup, Sortie sortie,
                        const std::filesystem::path& shotsFolder = {});

std::string reportAsJson(const BattleReport& report);

} // namespace cirrus::playtest
