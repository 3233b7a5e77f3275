/*
 * Opens the pause over a running battle and follows what its buttons, the Back key and its shop
 * callback do to the battle, the store and the host. The Back key has two roles: it opens the
 * pause from the battle and leaves for the main menu from the pause. Coins collected in the battle
 * are kept apart from the stored ones, and the pause works with the stored ones.
 */
#include "Classes/battle/overlay/ZVPauseLayer.h"

#include "tests/Classes/battle/overlay/OverlayTest.h"

namespace cirrus::playtest {
namespace {

using PauseScreen = OverlayTest;

TEST_F(PauseScreen, ShowsTheStoredCoinsAndHoldsTheBattleUntilContinue) {
    stored::coins.save(700);
    stored::bombs.save(1);
    start();
    registry().game->SetCoin(5);

    // The second round shows that Continue leaves a battle that can be paused again, and that each
    // opening makes one more host call.
    for (const int opening : {1, 2}) {
        game.tapPicture("ui_game_button_pause.png");
        EXPECT_TRUE(registry().isPause);
        EXPECT_EQ(hostCalls("4", "3"), opening);
        EXPECT_THAT(shownNumbers(require<ZVPauseLayer>()), ElementsAre(700));

        game.tapPicture("ui_game_boom_icon.png");
        EXPECT_EQ(stored::bombs.read(), 1);

        game.tapPicture("ui_game_button_enter.png");
        EXPECT_FALSE(registry().isPause);
        EXPECT_FALSE(isPauseOpen());
    }
}

TEST_F(PauseScreen, ItsSwitchesActAtOnceAndShowHowTheyStand) {
    // SetMusic flips the switch, so music is off when the pause opens. The picture shows the
    // present state, which is why tapping the one for off starts the music.
    userData().SetMusic("music02.mp3");
    start();
    game.press(Key::Back);

    game.tapPicture("ui_game_button_music_off.png");
    EXPECT_EQ(game.audio.music, "music02.mp3");
    game.tapPicture("ui_game_button_music_on.png");
    EXPECT_EQ(game.audio.music, "");

    game.tapPicture("ui_game_button_sound_on.png");
    EXPECT_TRUE(stored::soundOff.isSet());
    game.tapPicture("ui_game_button_sound_off.png");
    EXPECT_FALSE(stored::soundOff.isSet());
}

TEST_F(PauseScreen, ExitLeavesWithoutAResultAndOnlyItForgetsTheLosses) {
    stored::coins.save(700);
    for (const bool byButton : {false, true}) {
        userData().lossCount = 2;
        start();
        registry().game->SetCoin(5);
        game.press(Key::Back);
        if (byButton)
            game.tapPicture("ui_game_button_exit.png");
        else
            game.press(Key::Back);

        // Both ways lead to the main menu and drop the battle's 5 coins, but the loss count of 2
        // goes back to 0 by the button alone.
        EXPECT_EQ(nextScreen(), kGameStateMain);
        EXPECT_EQ(userData().lossCount, byButton ? 0 : 2);
        EXPECT_EQ(hostCalls("4", "4"), 0);
        EXPECT_EQ(stored::coins.read(), 700);
    }
}

TEST_F(PauseScreen, InTheTutorialOnlyTheBackKeyOpensIt) {
    openBattle(game, {.level = kTestLv});
    game.tapPicture("ui_game_button_pause.png");
    EXPECT_FALSE(isPauseOpen());
    game.press(Key::Back);
    EXPECT_TRUE(isPauseOpen());
}

TEST_F(PauseScreen, SellsEscortCallsWhileTheCoinsSuffice) {
    stored::coins.save(999);
    start({.pilot = 3});
    game.press(Key::Back);
    auto& screen = require<ZVPauseLayer>();
    screen.buyFriendPlane_CallBack();
    screen.buyFriendPlane_CallBack();

    // The first call takes 500 coins, 999 - 500 = 499, and the second is refused because 499 is
    // too little. The label reads 4 because this pilot adds one call to the 3 stored.
    EXPECT_THAT(shownNumbers(screen), ElementsAre(499));
    EXPECT_EQ(stored::coins.read(), 499);
    EXPECT_EQ(stored::escortCalls.read(), 3);
    EXPECT_EQ(overlay().friendPlaneNumLabel->getNum(), 4);
}

} // namespace
} // namespace cirrus::playtest
