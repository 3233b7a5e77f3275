/*
 * Runs the tutorial as a chain of steps kept in testStep. LvLoop moves on from steps that wait for
 * the battle, TalkButtonCallBack from those that wait for a tap or a timer, and DelBoss marks the
 * fall of the last boss. The boards and timers share one callback, so the current step alone
 * decides what a call means.
 */
#include "Classes/levels/ZVLvLayer_TestLv.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/foundation/UserData.h"
#include "Classes/levels/TutorialWaves.h"

namespace cirrus {
namespace {

constexpr float kBeatSeconds = 0.5f;
constexpr float kSecondsUntilBomb = 5;
constexpr float kBombSeconds = 1;

constexpr float kLeastBossCrystals = 40;
constexpr float kExtraBossCrystals = 20;

/// The steps move on behind the pause screen too, and steering then waits for it to close.
void allowSteering(bool isOn) {
    registry().game->setTouchEnabled(isOn && !registry().isPause);
}

void closeBoard() {
    registry().gameUILayer->DelTalkBoard();
}

} // namespace

void ZVLvLayer_TestLv::LvLoop(float dt) {
    if (testStep == kTestStepStart) {
        testStep = kTestStepIntro;
        allowSteering(false);
    }
    advanceField(dt);

    if (testStep == kTestStepIntro && lvTime >= kBeatSeconds) {
        testStep = kTestStepBoard1;
        showBoard(1);
    } else if (testStep == kTestStepWaves && isBossDue()) {
        // The step changes first, so the next loop does not add a second boss. The battle then
        // stays paused until the callback reaches kTestStepResume.
        testStep = kTestStepBossBoard;
        AddBoss();
        registry().GamePause();
        showBoard(3);
    } else if (testStep == kTestStepBossDown) {
        testStep = kTestStepEnd;
        allowSteering(false);
        moveOnAfter(kBeatSeconds);
    }
}

void ZVLvLayer_TestLv::TalkButtonCallBack() {
    logLine("TalkButtonCallBack");
    switch (testStep) {
    case kTestStepBoard1:
        closeBoard();
        testStep = kTestStepBoard2;
        showBoard(2);
        break;
    case kTestStepBoard2:
        closeBoard();
        testStep = kTestStepWaves;
        startWaves();
        break;
    case kTestStepBossBoard:
        testStep = kTestStepResume;
        closeBoard();
        moveOnAfter(kBeatSeconds);
        break;
    case kTestStepResume:
        testStep = kTestStepBombDelay;
        registry().GameContinue();
        // An action, so that the one-shot stays free in case the boss falls sooner.
        run(act::after(kSecondsUntilBomb, [this] { TalkButtonCallBack(); }));
        break;
    case kTestStepBombDelay:
        // Step and timer are set before the attack. If the attack brings the boss down within the
        // call, the kTestStepBossDown from DelBoss is then not overwritten.
        testStep = kTestStepBombFired;
        moveOnAfter(kBombSeconds);
        registry().bulletControl->Missile4();
        break;
    case kTestStepBombFired:
        // From here the callback does nothing more until DelBoss and LvLoop have moved the step
        // on.
        testStep = kTestStepFight;
        allowSteering(true);
        break;
    case kTestStepEnd:
        testStep = kTestStepWon;
        closeBoard();
        allowSteering(true);
        registry().game->GameWin();
        break;
    default: break;
    }
}

void ZVLvLayer_TestLv::DelBoss(ZVBaseBoss& boss) {
    // The cast cuts off the fraction: a draw of 0.5 gives 50 crystals.
    const int crystals = static_cast<int>(kLeastBossCrystals + kExtraBossCrystals * randomFraction());
    // Reads the position before the boss is removed.
    registry().itemControl->createItems(crystals, kItemCrystal, boss.position());
    removeBoss(boss);
    if (bosses().empty())
        testStep = kTestStepBossDown;
    userData().PlayEffect("bomb_boss.mp3");
    registry().bulletControl->turnEnemyBulletsToCrystals();
}

void ZVLvLayer_TestLv::showBoard(int number) {
    registry().gameUILayer->CreateTalkBoard(number, [self = Ref(this)] { self->TalkButtonCallBack(); });
}

void ZVLvLayer_TestLv::startWaves() {
    // The waves are written from 0 s, while lvTime has already run through the intro.
    lvTime = 0;
    allowSteering(true);
    levels::Script script(*this);
    levels::tutorialWaves(script);
}

} // namespace cirrus
