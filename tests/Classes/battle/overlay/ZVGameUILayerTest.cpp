/*
 * Plays battles with the fixture's shared game and taps the overlay as a player would, then
 * compares its labels with the store and the hero. Values are saved before start, so that the
 * battle opens with them. A label shows the stored count plus the allowance of the chosen sortie,
 * so a tap can lower the label while the store stays at zero. Cooldowns are crossed by letting
 * game time pass.
 */
#include "tests/Classes/battle/overlay/OverlayTest.h"

namespace cirrus::playtest {
namespace {

using Overlay = OverlayTest;

constexpr Sortie kTwoOfEach{.pilot = 3, .upgrade = 2}; // two bombs and two escort calls in every battle

TEST_F(Overlay, BombsComeFromTheStoreThenTheAllowanceAndThenTheButtonPauses) {
    stored::bombs.save(1);
    stored::lives.save(50);
    start(kTwoOfEach);
    EXPECT_EQ(overlay().missileNumLabel->getNum(), 3);

    // The label starts at 3, one stored and two allowed. The first tap empties the store, so the
    // store reads 0 in all three rounds while the label goes on falling.
    for (const int left : {2, 1, 0}) {
        game.tapPicture("ui_game_boom_icon.png");
        EXPECT_TRUE(isShown("effect_circle.png"));
        EXPECT_EQ(overlay().missileNumLabel->getNum(), left);
        EXPECT_EQ(stored::bombs.read(), 0);
        // Slightly longer than the five-second cooldown, since a tap during it would be ignored
        // and the next count would be wrong.
        game.wait(5.1f);
    }
    EXPECT_FALSE(isPauseOpen());

    game.tapPicture("ui_game_boom_icon.png");
    EXPECT_TRUE(isPauseOpen());
    EXPECT_FALSE(isShown("effect_circle.png"));

    start(kTwoOfEach);
    EXPECT_EQ(overlay().missileNumLabel->getNum(), 2) << "the allowance is new in every battle";
}

TEST_F(Overlay, TheBombButtonCoolsDownForFiveSecondsAndHoldsNoOtherBack) {
    stored::bombs.save(3);
    start(kTwoOfEach);
    game.tapPicture("ui_game_boom_icon.png");
    game.wait(2.5f);
    EXPECT_NEAR(require<ProgressTimer>().percent(), 50, 1);

    game.tapPicture("ui_game_friend_icon.png");
    EXPECT_EQ(registry().hero->escorts().size(), 2u);

    // Brings the time since the bomb to about 4.8 seconds, so the next tap must still cost
    // nothing.
    game.wait(2.3f);
    game.tapPicture("ui_game_boom_icon.png");
    EXPECT_EQ(stored::bombs.read(), 2);

    game.wait(0.2f);
    EXPECT_EQ(find<ProgressTimer>(), nullptr);
    game.tapPicture("ui_game_boom_icon.png");
    EXPECT_EQ(stored::bombs.read(), 1);
    // One bomb is left in the store and the allowance of two is untouched: 1 + 2 = 3.
    EXPECT_EQ(overlay().missileNumLabel->getNum(), 3);
}

TEST_F(Overlay, TheEscortButtonIsAwayWhileTheEscortsFlyAndPausesWhenNoCallIsLeft) {
    stored::escortCalls.save(1);
    start();
    // The position is taken while the button is in place, because the later taps aim at the same
    // spot when it is away.
    const Vec2 place = centreOf(*overlay().friendPlaneButton);
    game.tap(place);
    EXPECT_EQ(stored::escortCalls.read(), 0);
    EXPECT_EQ(overlay().friendPlaneNumLabel->getNum(), 0);

    game.tap(place);
    EXPECT_FALSE(isPauseOpen());

    // Once the escorts are gone the button works again. With no call left, the tap opens the pause
    // and brings no new escorts.
    for (const auto& escort : Actors<ZVFirendPlane>(registry().hero->escorts()))
        registry().hero->DelFriendPlane(*escort);
    game.tap(place);
    EXPECT_TRUE(isPauseOpen());
    EXPECT_TRUE(registry().hero->escorts().empty());
}

TEST_F(Overlay, TheLifeButtonOnlyShowsTheStoredLivesUnlessItIsSwitchedOn) {
    stored::lives.save(2);
    start({.pilot = 4, .upgrade = 9});
    registry().hero->heroData.maxLife = 3;
    game.tapPicture("ui_game_life_icon.png");
    EXPECT_EQ(overlay().lifeNumLabel->getNum(), 2);

    // The same tap that did nothing before now works. Two taps spend just one life, so the label
    // goes from 2 to 1.
    overlay().lifeButton->setEnabled(true);
    game.tapPicture("ui_game_life_icon.png");
    game.tapPicture("ui_game_life_icon.png");
    EXPECT_EQ(overlay().lifeNumLabel->getNum(), 1);
    EXPECT_EQ(registry().hero->life(), 8);
}

TEST_F(Overlay, ShowsLifeCoinsAndEachChargeInItsOwnSlot) {
    stored::magnetCharges.save(1);
    start({.upgrade = 1});
    registry().hero->ChangeLife(-1);
    registry().game->SetCoin(42);

    EXPECT_FLOAT_EQ(overlay().lifeLine->scaleX(), 0.75f);
    EXPECT_EQ(overlay().coinLabel->getNum(), 42);
    EXPECT_FALSE(isShown("ui_game_doublecoin.png"));
    EXPECT_FALSE(isShown("ui_game_protect.png"));
    const Sprite* magnet = findPicture("ui_game_magnet.png");
    ASSERT_NE(magnet, nullptr);
    // Slots are one picture wide, so the second is centred at 1.5 widths. The magnet keeps that
    // place although the other two charges are absent.
    EXPECT_FLOAT_EQ(centreOf(*magnet).x, 1.5f * magnet->width());
}

TEST_F(Overlay, ATalkBoardTakesATapAnywhereOnceThereWasTimeToRead) {
    start();
    int taps = 0;
    overlay().CreateTalkBoard(1, [&] { ++taps; });
    game.wait(1.1f);
    game.tap(windowSize().centre());
    EXPECT_EQ(taps, 0);

    game.wait(0.1f);
    game.tap({1, 1});
    // Together with the tap before it, this covers opposite corners of the window. Both count, so
    // a tap does not close the board; DelTalkBoard ends the callbacks.
    game.tap(windowSize().at(1, 1) - Vec2{1, 1});
    EXPECT_EQ(taps, 2);

    overlay().DelTalkBoard();
    game.tap(windowSize().centre());
    EXPECT_EQ(taps, 2);
}

} // namespace
} // namespace cirrus::playtest
