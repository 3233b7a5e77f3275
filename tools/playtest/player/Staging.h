#pragma once

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/overlay/ZVSubTitleLayer.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "tools/playtest/harness/Harness.h"

// Short cuts to the moments of a battle that tests and screenshots want, without flying there.

namespace cirrus::playtest {

/// Who flies which level.
struct Sortie {
    int level = 1;
    int pilot = 1;
    int upgrade = 0;
};

/// Jumps into a battle, as it stands before its first step.
void openBattle(Harness& game, Sortie sortie = {});

/// Calls the level's boss, and steps until it is on the screen.
ZVBaseBoss& summonBoss(Harness& game);

/// Deals the pilot a blow that takes all her life. She must not be protected.
void shootDownPilot();

/// Ends the battle, and steps until the result is shown.
void winBattle(Harness& game);
void loseBattle(Harness& game);

/// Puts subtitles over a battle that has just been opened, and holds its start back for them.
void showSubtitles(ZVSubTitleLayer::Mode mode);

} // namespace cirrus::playtest
