/*
 * Passes pause, resume and scores on to the parts of the battle through the registry's slots, so
 * the slots used must be filled when these are called.
 */
#include "Classes/battle/GameControl.h"

#include "Classes/battle/Balance.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"

namespace cirrus {

void GameControl::GamePause() {
    isPause = true;
    game->Pause();
    bulletControl->PauseBullet();
    lvLayer->LvPause();
    gameUILayer->gameUIMenu->setEnabled(false);
    itemControl->pause();
}

// Mirrors `GamePause` part by part; whatever is held there must be freed here.
void GameControl::GameContinue() {
    isPause = false;
    game->Resume();
    bulletControl->ResumeBullet();
    lvLayer->LvResume();
    gameUILayer->gameUIMenu->setEnabled(true);
    itemControl->resume();
}

// A kind outside the tables, such as 10, adds no score.
void GameControl::EnemyScoreCompute(kEnemy kind, int score) const {
    if (isKnownEnemy(kind))
        game->SetEnemyScore(score);
}

void GameControl::BossScoreCompute(int score) const {
    game->SetEnemyScore(score);
}

} // namespace cirrus
