/*
 * Builds the parts of a battle, steps them in a fixed order each frame and brings the fight to one
 * result. `init` schedules either the tutorial's loop at once or, after a short opening, the
 * normal one; both end in `runFrame`. The registry's `gameState` decides whether a win or loss
 * still counts. A loss shows the result straight away, while a win first lets the pilot fly off.
 */
#include "Classes/battle/ZVGame.h"

#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/effect/ZVEffectControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/battle/scenery/ZVMap.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/NormalCrossTool.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVChangeScenes.h"

namespace cirrus {
namespace {

constexpr float kOpeningSeconds = 1;
constexpr float kFreezeSeconds = 3;
constexpr float kVictoryLapSeconds = 3;
constexpr float kFlyOffSpeed = 300; // points per second

bool isUndecided() {
    return registry().gameState == kGameStateBattle;
}

// Lowers the count before saving it, so memory and store agree. At 0 nothing is written, and the
// count can't go negative.
void useCharge(int& count, const StoredInt& key) {
    if (count > 0)
        key.save(--count);
}

} // namespace

bool ZVGame::init() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeBattleStart);
    // Levels 1 to 8 are tier 1 and level 9 starts tier 2. Set before `addParts`, so it is ready
    // while the parts are built.
    tier = tierOf(userData().curLv);
    assets().loadAtlas("hero.plist");
    // The registry outlives the battle, so a flag left by an earlier one has to be cleared here.
    registry().isPause = false;
    registry().gameState = kGameStateBattle;
    addParts();

    if (userData().isTutorial()) {
        schedule<&ZVGame::TestGameLoop>();
    } else {
        // Until `gameStart`, only the background is driven, by a schedule of its own.
        registry().map->schedule<&ZVMap::mapMoveLoop>();
        scheduleOnce<&ZVGame::gameStart>(kOpeningSeconds);
    }
    registry().map->cloudsOn = true;

    setTouchEnabled(true);
    setBackKeyEnabled(true);
    userData().PlayMusic("music03.mp3");
    return true;
}

// A part may use only those that come before it.
void ZVGame::addParts() {
    // This order is for building; the z-orders settle the drawing. The pilot is added second, yet
    // at 8 she lies above the bullets at 5.
    add(ZVMap::create(), kZMap);
    add(ZVBaseHero::createHero(userData().getSelHero()), kZPilot);
    add(ZVBulletControl::bulletctrl(), kZBullets);
    add(ZVLvLayer::createLvLayer(), kZLevel);
    add(ZVItemControl::itemControl(), kZItems);
    add(ZVBombControl::bomb(), kZExplosions);
    add(ZVEffectControl::effect(), kZExplosions);
    add(ZVCloudLayer::create(), kZClouds);
    add(ZVGameUILayer::create(), kZOverlay);
}

void ZVGame::gameStart() {
    // From now on `runFrame` moves the map. If its own schedule stayed, the map would scroll twice
    // a frame.
    registry().map->unscheduleAll();
    schedule<&ZVGame::ZVGameLoop>();
}

void ZVGame::TestGameLoop(float dt) {
    runFrame(dt, registry().lvLayer->isPilotActive());
}

// The pilot, bullets and level are stepped before the contacts are resolved, so hits are judged by
// this frame's positions.
void ZVGame::runFrame(float dt, bool updatesPilot) {
    GameControl& parts = registry();
    parts.map->mapMoveLoop();
    if (updatesPilot)
        parts.hero->heroLoop(dt);
    parts.bulletControl->blletCtrlLoop();
    // A freeze skips `LvLoop` alone. The level clock stands still with it, so spawns are put off
    // and not lost, while bullets and contacts carry on.
    if (enemyPauseTime > 0)
        enemyPauseTime -= dt;
    else
        parts.lvLayer->LvLoop(dt);
    parts.elementHitControl(dt);
    parts.effectControl->EffectLoop();
}

void ZVGame::SetCoin(int n) {
    coin = cappedSum(coin, n);
    registry().gameUILayer->SetGameScore();
}

void ZVGame::SetEnemyScore(int n) {
    enemyScore = cappedSum(enemyScore, n);
}

void ZVGame::addCrystalScore(int n) {
    crystalScore = cappedSum(crystalScore, n);
}

void ZVGame::AllEnmeyPause() {
    enemyPauseTime = kFreezeSeconds;
}

void ZVGame::GameWin() {
    if (!isUndecided())
        return;
    logLine("GameWin");
    userData().lossCount = 0;
    // From here a later `GameLose` returns at once, and `isBossDue` brings no further boss,
    // although the frame loop runs on during the victory lap.
    registry().gameState = kGameStateWin;

    // Missiles fly on through a pause, so the boss can fall behind a dialog.
    ZVGameUILayer& overlay = *registry().gameUILayer;
    overlay.closeDialogs();
    overlay.pauseButton->setVisible(false);
    if (!userData().isTutorial())
        overlay.setVisible(false);
    registry().hero->run(act::after(kVictoryLapSeconds, [this] { GameOver(); }));
}

void ZVGame::GameLose() {
    if (!isUndecided())
        return;
    registry().gameState = kGameStateLose;
    CreateOverLayer();
    GameOver();
}

// Reached at once after a loss and three seconds after a win. Only the loss stops the normal frame
// loop; after a win it keeps running while the pilot leaves.
void ZVGame::GameOver() {
    userData().lossCount = cappedSum(userData().lossCount, 1);
    logLine("GameOver");
    ZVBaseHero& pilot = *registry().hero;
    pilot.isOver = true;
    setTouchEnabled(false);
    if (registry().gameState == kGameStateLose) {
        unschedule<&ZVGame::ZVGameLoop>();
        return;
    }

    // Dividing the distance by the speed keeps her pace the same from anywhere. In a window 800
    // high she heads for 1200; from 300 straight below, that is 900 points in 3 seconds.
    const Vec2 away{pilot.x(), 1.5f * windowSize().height};
    pilot.run(act::sequence(act::delay(1), act::moveTo(distance(pilot.position(), away) / kFlyOffSpeed, away),
                            act::call([this] { CreateOverLayer(); })));
}

void ZVGame::CreateOverLayer() {
    NormalCrossTool::getInstance()->callExternal(kHostCodeMoment, kMomentBattleEnd);
    // The tutorial leaves before anything is stored, so it pays no coins and uses no charges.
    if (userData().isTutorial()) {
        ZVGameUILayer::TestMissionEndCallBack();
        return;
    }
    // The coins, the tally's total score, the unlocked level and the charges used up.
    const SaveTogether event;
    stored::coins.add(coin);
    add(ZVGameOverLayer::CreateOverLayer(), kZResult, kTagGameOverLayer);
    // A battle uses up one charge of each kind that has any left, whether it was won or lost.
    useCharge(userData().magnetCount, stored::magnetCharges);
    useCharge(userData().protectCount, stored::shieldCharges);
}

// Holds this layer only; `GamePause` calls it and holds the other parts itself.
void ZVGame::Pause() {
    setPaused(true);
    setTouchEnabled(false);
}

void ZVGame::Resume() {
    setPaused(false);
    setTouchEnabled(true);
}

void ZVGame::touchesBegan(Touches touches) {
    registry().hero->touchesBegan(touches);
}

void ZVGame::touchesMoved(Touches touches) {
    registry().hero->touchesMoved(touches);
}

// In a running, undecided battle the key acts as the pause button. Once paused or decided, it
// leaves for the main scene.
void ZVGame::backKeyPressed() {
    if (registry().isPause || !isUndecided())
        changeSceneByTag(kSceneTagMain);
    else
        registry().gameUILayer->PauseButtonCallBack();
}

} // namespace cirrus
