#pragma once

#include "Classes/foundation/Singletons.h"

namespace cirrus {

class ZVBaseHero;
class ZVBestScoreLayer;
class ZVBombControl;
class ZVBulletControl;
class ZVCloudLayer;
class ZVEffectControl;
class ZVGame;
class ZVGameUILayer;
class ZVItemControl;
class ZVLvLayer;
class ZVMap;
class ZVSubTitleLayer;

/// Which screen the player is on, and how the battle stands.
enum kGameState : int {
    kGameStateMain,
    kGameStateSelLv,
    kGameStateSelHero,
    kGameStateShop,
    kGameStateBattle,
    kGameStateWin,
    kGameStateLose,
};

/// The registry through which the parts of a battle find each other. It owns none of them: each enters its
/// slot with a `Registration`.
class GameControl {
public:
    static GameControl* SharedGame() { return Singletons::get<GameControl>(); }

    kGameState gameState = kGameStateMain;
    bool isPause = false;

    ZVGame* game = nullptr;
    ZVMap* map = nullptr;
    ZVLvLayer* lvLayer = nullptr;
    ZVBaseHero* hero = nullptr;
    ZVBulletControl* bulletControl = nullptr;
    ZVGameUILayer* gameUILayer = nullptr;
    ZVBombControl* bombControl = nullptr;
    ZVItemControl* itemControl = nullptr;
    ZVEffectControl* effectControl = nullptr;
    ZVSubTitleLayer* subTitleLayer = nullptr;
    ZVCloudLayer* cloudLayer = nullptr;

    ZVBestScoreLayer* bestScoreLayer = nullptr;
};

/// Short for `*GameControl::SharedGame()`.
inline GameControl& registry() {
    return *GameControl::SharedGame();
}

} // namespace cirrus
