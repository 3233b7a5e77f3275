/*
 * Shoots the pilot down with one revive stored and follows each way out of the dialog: reviving,
 * closing it or letting its countdown run out. The constructor has to store the revive before it
 * starts the battle. die waits long enough after the hit for the dialog, or the loss if no revive
 * is left, to appear.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "tests/Classes/battle/overlay/OverlayTest.h"

namespace cirrus::playtest {
namespace {

class ReviveDialog : public OverlayTest {
protected:
    ReviveDialog() {
        stored::revives.save(1);
        start();
    }

    void die() {
        shootDownPilot();
        game.wait(1.5f);
    }
};

TEST_F(ReviveDialog, ARevivePutsThePilotBackOnAClearFieldAndTheLastOneIsTheLast) {
    summonBoss(game);
    die();
    // Planted during the dialog's pause, so the field is certainly not empty when she returns.
    // Reviving must remove the bullet but leave the boss.
    registry().bulletControl->createEnemyBullet(kBulletType{}, windowSize().at(0.1f, 0.7f));
    EXPECT_TRUE(registry().isPause);
    EXPECT_THAT(shownNumbers(*overlay().childByTag(ZVGameUILayer::kTagReviveLayer)), ElementsAre(1));

    game.tapPicture("ui_game_freeRevive.png");
    EXPECT_FALSE(isReviveOpen());
    EXPECT_FALSE(registry().isPause);
    EXPECT_EQ(stored::revives.read(), 0);
    EXPECT_EQ(overlay().lifeLine->scaleX(), 1);
    EXPECT_TRUE(registry().bulletControl->enemyBullets().empty());
    EXPECT_EQ(registry().lvLayer->bosses().size(), 1u);

    game.drag({300, 300}, {400, 300});
    // Steering works again, and from the middle of the window: the finger's 100 to the right are
    // added to half the width.
    EXPECT_NEAR(registry().hero->x(), windowSize().width / 2 + 100, 0.01f);

    die();
    EXPECT_FALSE(isReviveOpen());
    EXPECT_EQ(registry().gameState, kGameStateLose);
}

TEST_F(ReviveDialog, ClosingItLosesTheBattleAndKeepsTheRevive) {
    die();
    game.tapPicture("ui_game_button_close.png");
    EXPECT_FALSE(isReviveOpen());
    EXPECT_TRUE(isShown("ui_tj_button_restart.png"));
    EXPECT_EQ(stored::revives.read(), 1);

    game.press(Key::Back);
    EXPECT_EQ(nextScreen(), kGameStateMain);
}

TEST_F(ReviveDialog, ItTakesThePlaceOfAPauseScreenOpenedAsThePilotWentDown) {
    shootDownPilot();
    // Pressed right after the hit, before the dialog appears, so that the pause screen is what it
    // finds open.
    game.press(Key::Back);
    game.wait(1.5f);
    game.tapPicture("ui_game_freeRevive.png");
    EXPECT_FALSE(isPauseOpen()) << "the battle would run on behind it";
    EXPECT_FALSE(registry().isPause);
}

TEST_F(ReviveDialog, ItsCountdownShowsOneDigitAtATimeAndEndsInALoss) {
    die();
    // Starts the countdown again from a low number to avoid the full wait. With 2 set, 0 is on
    // show after 3.5 s, and a second later the dialog has closed with a loss.
    overlay().reviveCountdown = 2;
    overlay().schedule<&ZVGameUILayer::ReviveLayerLoop>({.interval = 1});
    game.wait(3.5f);
    EXPECT_TRUE(isShown("num_0.png"));
    EXPECT_FALSE(isShown("num_1.png"));

    game.wait(1);
    EXPECT_FALSE(isReviveOpen());
    EXPECT_EQ(registry().gameState, kGameStateLose);
}

} // namespace
} // namespace cirrus::playtest
