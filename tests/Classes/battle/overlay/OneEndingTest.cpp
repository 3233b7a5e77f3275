/*
 * Kills the boss with a bomb at awkward moments and checks that the battle still ends exactly
 * once. The constructor stores the bomb and the charges before it starts the battle, then summons
 * the boss. Each test times launchFatalBomb against a pause, the pilot's fall or the revive
 * dialog, and expectOneResult checks the outcome and walks back to the main screen.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "tests/Classes/battle/overlay/OverlayTest.h"

namespace cirrus::playtest {
namespace {

/// A bomb's missiles fly on whatever happens, so the boss can die at any moment.
class OneEnding : public OverlayTest {
protected:
    // Enough that a charge used twice would show as 3 instead of 4, not be hidden by a stop at
    // zero.
    static constexpr int kCharges = 5;

    OneEnding() {
        stored::bombs.save(1);
        stored::unlockedLevel.save(1);
        stored::magnetCharges.save(userData().magnetCount = kCharges);
        start();
        boss = &summonBoss(game);
    }

    /// The missiles strike the middle of the window 0.9 s later, and the boss waits there with its last life.
    void launchFatalBomb() {
        // Her shots in the air are removed and her guns silenced, so that nothing but the bomb can
        // take the boss's last life.
        registry().bulletControl->delBulletsIf([](const Node&) { return true; });
        registry().hero->heroData.fireInterval = 1000;
        boss->stopActions();
        boss->setPosition(windowSize().centre());
        boss->life = 1;
        game.tapPicture("ui_game_boom_icon.png");
    }

    void expectOneResult(kGameState outcome) {
        // Long enough for a second ending to show itself, if one were still to come.
        game.wait(15);
        EXPECT_TRUE(registry().lvLayer->bosses().empty());
        EXPECT_EQ(registry().gameState, outcome);
        EXPECT_EQ(findAll<ZVGameOverLayer>().size(), 1u);
        EXPECT_EQ(hostCalls("4", "4"), 1);
        EXPECT_EQ(stored::magnetCharges.read(), kCharges - 1);
        // Level 2 opens, and a total score is stored, only after a win. A loss leaves both
        // untouched.
        EXPECT_EQ(stored::unlockedLevel.read(), outcome == kGameStateWin ? 2 : 1);
        EXPECT_EQ(stored::totalScore.isSet(), outcome == kGameStateWin);
        EXPECT_FALSE(isPauseOpen());
        EXPECT_FALSE(isReviveOpen());
        if (outcome == kGameStateWin)
            EXPECT_EQ(stored::coins.read(), registry().game->GetCoin());
        else
            EXPECT_EQ(stored::coins.read(), 0);

        game.tap(windowSize().centre());
        game.tapPicture("ui_tj_button_exit.png");
        EXPECT_EQ(nextScreen(), kGameStateMain);
    }

    // Filled by the constructor and used only until the bomb is launched, because the boss does
    // not outlive the hit.
    ZVBaseBoss* boss = nullptr;
};

TEST_F(OneEnding, TheBossDiesDuringAPause) {
    launchFatalBomb();
    game.tapPicture("ui_game_button_pause.png");
    ASSERT_TRUE(isPauseOpen());
    game.wait(1);
    // Nobody has continued the battle: the boss's death ended the pause itself.
    EXPECT_FALSE(registry().isPause);
    expectOneResult(kGameStateWin);
}

TEST_F(OneEnding, TheBossDiesWhileThePilotIsGoingDown) {
    launchFatalBomb();
    shootDownPilot();
    expectOneResult(kGameStateWin);
}

TEST_F(OneEnding, TheBossDiesBehindTheReviveDialog) {
    stored::revives.save(1);
    shootDownPilot();
    game.wait(0.5f);
    launchFatalBomb();
    // Her fall is 1.1 s old by now, so the dialog is open, while the missiles need another 0.3 s.
    // The next wait covers their strike.
    game.wait(0.6f);
    ASSERT_TRUE(isReviveOpen());

    game.wait(0.5f);
    game.drag({300, 300}, {400, 300});
    EXPECT_LT(registry().hero->x(), 0) << "her wreck is not to be dragged back into sight";
    expectOneResult(kGameStateWin);
    // The win came without the revive, so it is still there.
    EXPECT_EQ(stored::revives.read(), 1);
}

TEST_F(OneEnding, TheBossDiesAfterTheLoss) {
    shootDownPilot();
    game.wait(0.5f);
    launchFatalBomb();
    game.wait(0.6f);
    // No revive is stored here, so the loss is settled before the missiles strike. The boss's
    // death must not turn it into a win.
    ASSERT_EQ(registry().gameState, kGameStateLose);
    ASSERT_FALSE(registry().lvLayer->bosses().empty());
    expectOneResult(kGameStateLose);
}

} // namespace
} // namespace cirrus::playtest
