#pragma once

#include "Classes/battle/ZVLvLayer.h"

namespace cirrus {

/// How far the tutorial has come.
enum kTestStep : int {
    kTestStepStart,
    kTestStepIntro,  ///< a moment of empty sky
    kTestStepBoard1, ///< about the life bar, the coins and the pause button
    kTestStepBoard2, ///< about reviving, bombs and escorts
    kTestStepWaves,
    kTestStepBossBoard, ///< the boss is on and the battle paused
    kTestStepResume,    ///< the board is closed, the battle still paused
    kTestStepBombDelay, ///< fighting, until the special attack fires by itself
    kTestStepBombFired,
    kTestStepBossDown,
    kTestStepFight,
    kTestStepEnd = 12, ///< a moment before the win
    kTestStepWon,      ///< timers from the boss fight may still come in, and find nothing to do
};

/// The tutorial: two talk boards, some waves, a third board with the boss, and a special attack for free.
class ZVLvLayer_TestLv final : public ZVLvLayer {
public:
    void LvLoop(float dt) override;
    /// Pays crystals but no score, and leaves the win to the next steps.
    void DelBoss(ZVBaseBoss& boss) override;
    bool isPilotActive() const override { return testStep > kTestStepBoard1; }

    /// Moves on from a step that was waiting for a tap or for time to pass.
    void TalkButtonCallBack();

    kTestStep testStep = kTestStepStart;

private:
    void showBoard(int number);
    void moveOnAfter(float seconds) { scheduleOnce<&ZVLvLayer_TestLv::TalkButtonCallBack>(seconds); }
    void startWaves();
};

} // namespace cirrus
