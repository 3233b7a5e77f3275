/*
 * Checks the pilot screen: choosing, upgrading, buying and being given pilots, and the guides that
 * lie over it. Tests either tap pictures directly or let the player helper do a whole action and
 * report whether it worked, then compare the panel's numbers, the counts of pictures and the
 * stored values. Counting pictures works because locks, stars and arrows are separate sprites. A
 * save passed to the constructor is in place before the screen is built.
 */
#include "Classes/foundation/alertLayer.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "tests/Classes/screens/ScreenTest.h"

namespace cirrus::playtest {
namespace {

using PilotSelect = Visit<ZVSelHeroLayer>;

constexpr std::string_view kLock = "ui_selHero_lock.png";

/// Each attribute now and next, and then the upgrade's cost.
std::vector<int> panelNumbers() {
    // Eleven numbers come back: five pairs and the cost. Fresh pilot 1 reads 3 to 4, 1 to 1, 0 to
    // 1, 0 to 0 and 1 to 2, for 1000.
    return shownNumbers(*findPicture("ui_selHero_hero_selbg.png"));
}

std::size_t countOf(std::string_view picture) {
    return findPictures(picture).size();
}

Color portraitTint(int pilot) {
    return findPicture(fmt::format("ui_selHero_hero_{}.png", pilot))->color();
}

void tapCard(Harness& game, int pilot) {
    game.tapPicture(fmt::format("ui_selHero_name{}_h.png", pilot));
}

TEST(PilotSelect, ThePanelFollowsTheChosenCard) {
    PilotSelect game{{"hero3unlock", "1"}, {"hero4unlock", "1"}, {"hero3lv", "1"}};
    EXPECT_THAT(panelNumbers(), ElementsAre(3, 4, 1, 1, 0, 1, 0, 0, 1, 2, 1000));

    game.player.choosePilot(4);
    EXPECT_THAT(panelNumbers(), ElementsAre(18, 19, 18, 18, 3, 4, 3, 3, 5, 5, 1000));
    // An arrow marks an attribute that the upgrade would raise: here 18 to 19 and 3 to 4, so two.
    EXPECT_EQ(countOf("ui_selHero_updateArrow.png"), 2u);

    game.player.choosePilot(3);
    EXPECT_THAT(panelNumbers(), ElementsAre(5, 5, 9, 10, 2, 2, 1, 2, 2, 2, 2000));
    // There is one star more than the pilot's level, so level 1 shows two.
    EXPECT_EQ(countOf("ui_selHero_star.png"), 2u);
    EXPECT_EQ(stored::selectedPilot.read(), 3);
}

TEST(PilotSelect, TwoCardsInQuickSuccessionLeaveOnePilotShown) {
    PilotSelect game{{"hero2unlock", "1"}};
    tapCard(game, 2);
    // No wait comes between the taps, so the second arrives while the first choice is still fresh.
    tapCard(game, 1);
    game.wait(0.2f);
    EXPECT_EQ(countOf("ui_selHero_update.png"), 1u);
    EXPECT_EQ(countOf("ui_selHero_hero_2.png"), 1u) << "only on her card";
}

TEST(PilotSelect, EachUpgradeTakesItsExactPriceUpToTheTop) {
    PilotSelect game{{"hero2unlock", "1"}};
    game.player.choosePilot(2);
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        // The step to a level costs 1000 times that level. One coin less must be refused, and the
        // exact sum must leave 0.
        stored::coins.save(1000 * level - 1);
        EXPECT_FALSE(game.player.upgradePilot());
        EXPECT_EQ(stored::pilotLevel(2).read(), level - 1);

        stored::coins.add(1);
        EXPECT_TRUE(game.player.upgradePilot());
        EXPECT_EQ(stored::pilotLevel(2).read(), level);
        EXPECT_EQ(shownCoins(), 0);
        // The burst adds 20 stars to the level + 1 on the panel, so level 1 gives 22.
        EXPECT_EQ(std::ssize(findPictures("ui_selHero_star.png")), level + 1 + 20) << "with the burst";
        // The burst has to be gone before the next round, or its stars would be counted again.
        game.wait(0.7f);
    }
    EXPECT_EQ(stored::pilotLevel(1).read(), 0);
    EXPECT_EQ(game.audio.effects["get_item.mp3"], 9);

    stored::coins.save(99999);
    // The first pass sees the panel as the last upgrade left it, the second as it is built anew
    // from the stored level, because reopen() runs between them.
    for (int visit = 1; visit <= 2; ++visit, game.reopen()) {
        EXPECT_FALSE(game.player.upgradePilot());
        // At the top, the next values and the cost read 0.
        EXPECT_THAT(panelNumbers(), ElementsAre(9, 0, 12, 0, 2, 0, 2, 0, 5, 0, 0));
        EXPECT_EQ(countOf("ui_selHero_star.png"), 10u);
        EXPECT_EQ(countOf("ui_selHero_updateArrow.png"), 5u);
        EXPECT_EQ(findPicture("ui_selHero_update.png")->color(), kDisabledGrey);
    }
}

TEST(PilotSelect, EachUnlockTakesItsExactPrice) {
    for (const auto& [pilot, price] : {std::pair{2, 40000}, {3, 60000}, {4, 80000}}) {
        SCOPED_TRACE(pilot);
        PilotSelect game{{"coinNum", std::to_string(price - 1)}};
        EXPECT_FALSE(game.player.unlockPilot(pilot));
        EXPECT_EQ(stored::coins.read(), price - 1);
        EXPECT_EQ(countOf(kLock), 3u);

        stored::coins.add(1);
        tapCard(game, pilot);
        EXPECT_THAT(shownTexts(), ElementsAre(HasSubstr(std::to_string(price))));
        game.tapPicture("ui_selHero_unlock.png");
        EXPECT_TRUE(stored::pilotUnlocked(pilot).isSet());
        EXPECT_EQ(shownCoins(), 0);
        EXPECT_EQ(countOf(kLock), 2u);
        EXPECT_EQ(portraitTint(pilot), kWhite);
        // Buying pilot 2 or 3 leaves a dialog open, while buying pilot 4 leaves none.
        EXPECT_EQ(find<alertLayer>() != nullptr, pilot != 4);
    }
}

TEST(PilotSelect, ALockedPilotCanBeUpgradedOnlyOnceSheIsBought) {
    PilotSelect game{{"coinNum", "5000"}};
    tapCard(game, 4);
    game.wait(0.2f);
    game.tapPicture("ui_selHero_unlock.png");
    EXPECT_FALSE(game.player.upgradePilot());
    EXPECT_EQ(userData().getSelHero(), 1);

    // 80000 for the pilot and 1000 for her first upgrade.
    stored::coins.save(81000);
    ASSERT_TRUE(game.player.unlockPilot(4));
    EXPECT_TRUE(game.player.upgradePilot());
    EXPECT_EQ(stored::pilotLevel(4).read(), 1);
}

// Closing brings back pilot 1 even though 4 was selected before, and even when 2 has just been
// bought.
TEST(PilotSelect, ClosingADialogChoosesTheFirstPilot) {
    for (const bool buys : {false, true}) {
        PilotSelect game{{"hero4unlock", "1"}, {"selhero", "4"}, {"coinNum", "40000"}};
        tapCard(game, 2);
        game.tapPicture("ui_selHero_button_enter.png");
        ASSERT_TRUE(game.stays());
        if (buys)
            game.tapPicture("ui_selHero_unlock.png");
        game.tapPicture("ui_selHero_button_close.png");
        EXPECT_THAT(shownTexts(), IsEmpty());
        EXPECT_EQ(stored::selectedPilot.read(), 1);
    }
}

TEST(PilotSelect, TwoFingersOnTwoLocksOpenOneDialog) {
    PilotSelect game;
    const std::vector<Sprite*> locks = findPictures(kLock);
    // Both fingers are down before either is lifted, so both locks are pressed at once. The single
    // text, with pilot 3's price, shows that one dialog opened.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended})
        for (const int finger : {0, 1})
            game.touch(phase, centreOf(*locks[finger]), finger);
    EXPECT_THAT(shownTexts(), ElementsAre(HasSubstr("60000")));
}

TEST(PilotSelect, ReachingANewPageGivesAPilotAway) {
    // Pilots are numbered from 1, so 0 matches none of them in the loop below.
    constexpr int kNobody = 0;
    // Levels 17 and 33 open the second and third page of 16; the neighbours on both sides give
    // nothing.
    for (const auto& [level, given] :
         {std::pair{16, kNobody}, {17, 2}, {18, kNobody}, {32, kNobody}, {33, 3}, {34, kNobody}}) {
        SCOPED_TRACE(level);
        PilotSelect game{{"unlocklv", std::to_string(level)}};
        // Lets the giving away run to its end, since the lock is still changing until then.
        game.wait(1.1f);
        EXPECT_EQ(countOf(kLock), given == kNobody ? 3u : 2u);
        for (int pilot = 2; pilot <= kPilotCount; ++pilot) {
            EXPECT_EQ(stored::pilotUnlocked(pilot).isSet(), pilot == given);
            EXPECT_EQ(portraitTint(pilot) == kWhite, pilot == given);
        }
    }
}

TEST(PilotSelect, APilotWhoIsBeingGivenAwayIsNotForSale) {
    PilotSelect game{{"unlocklv", "17"}, {"coinNum", "41000"}};
    // The lock goes and comes back while the pilot is being given away. Two locks alone could also
    // mean that it is over; the return to three shows that it is still going on.
    ASSERT_TRUE(game.waitUntil([] { return countOf(kLock) == 2; }));
    ASSERT_TRUE(game.waitUntil([] { return countOf(kLock) == 3; }));
    tapCard(game, 2);
    EXPECT_THAT(shownTexts(), IsEmpty());

    game.wait(1);
    EXPECT_TRUE(game.player.upgradePilot());
    EXPECT_EQ(stored::pilotLevel(2).read(), 1);
    // Just the upgrade's 1000 is gone, so the pilot herself cost nothing.
    EXPECT_EQ(stored::coins.read(), 40000);
}

TEST(PilotSelect, TheFirstVisitIsOnlyForLooking) {
    PilotSelect game{{"heroSelTeach", "0"}, {"heroTeach", "0"}, {"coinNum", "99999"}};
    // Each press of the enter button is swallowed, and the guide's next text is on show after it.
    for (const char* guide : {"capability", "switch new girls", "Click continue"}) {
        game.tapPicture("ui_selHero_button_enter.png");
        ASSERT_TRUE(game.stays());
        EXPECT_THAT(shownTexts(), ElementsAre(HasSubstr(guide)));
    }
    game.tapPicture("ui_selHero_update.png");
    tapCard(game, 2);
    EXPECT_THAT(shownTexts(), ElementsAre(HasSubstr("Click continue")));
    // The coins would cover both the upgrade and pilot 2, so the guide alone held the taps back.
    EXPECT_EQ(stored::coins.read(), 99999);

    EXPECT_TRUE(game.player.upgradePilot()) << "on the next visit";
    EXPECT_FALSE(find<ZVTeachLayer>());
}

TEST(PilotSelect, AdvisesAfterThreeLossesUntilTheBackButtonForgetsThem) {
    PilotSelect game;
    userData().lossCount = 2;
    game.reopen();
    EXPECT_FALSE(find<ZVTeachLayer>());

    userData().lossCount = 3;
    // Leaving by the key keeps the three losses, so the advice appears on the next visit and
    // outlasts a tap aside. Going back through the player helper clears them.
    game.press(Key::Back);
    game.waitFor<ZVSelLvLayer>();
    game.player.goOn();
    game.tapAside();
    EXPECT_TRUE(find<ZVTeachLayer>());

    game.player.goBack();
    game.player.goOn();
    EXPECT_FALSE(find<ZVTeachLayer>());
}

} // namespace
} // namespace cirrus::playtest
