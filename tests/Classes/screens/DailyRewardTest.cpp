/*
 * Checks the daily reward against the device's calendar, from the date that the service gives at
 * launch to the coins stored by the main menu. The tests set the replies before a launch, because
 * the logo decides by them whether the reward page or the main menu follows. Coins, the day of the
 * run and the last date are kept in the store, which lasts over a restart.
 */
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "tests/Classes/screens/ScreenTest.h"

namespace cirrus::playtest {
namespace {

/// A moment of the device's calendar in June 2024; days past the 30th run on into July.
std::time_t inJune(int day, int hour = 12, int minute = 0, int second = 0) {
    // mktime carries days over, so day 32 is 2 July. Months count from 0, and -1 leaves summer
    // time for it to work out.
    std::tm time{.tm_sec = second,
                 .tm_min = minute,
                 .tm_hour = hour,
                 .tm_mday = day,
                 .tm_mon = 5,
                 .tm_year = 2024 - 1900,
                 .tm_isdst = -1};
    return std::mktime(&time);
}

/// Launches the game at that moment, and returns the coins that it has given by the main menu.
int rewardAt(Harness& game, std::time_t moment) {
    game.http.responder = serviceAt(moment);
    game.restart();
    // Read after the restart but before the reward page, so the difference is this launch's reward
    // alone.
    const int before = stored::coins.read();
    Navigator(game).reachMainMenu();
    return stored::coins.read() - before;
}

// Each day of a run gives 500 more than the last, up to 2500 on the fifth. Every line builds on
// the store that the one before it left, so their order matters.
TEST(DailyReward, FollowsTheCalendarAndNotTheHours) {
    Harness game;
    EXPECT_EQ(rewardAt(game, inJune(27, 0, 0, 1)), 500);
    EXPECT_EQ(rewardAt(game, inJune(27, 23, 59, 59)), 0) << "the same day";
    EXPECT_EQ(rewardAt(game, inJune(28, 23, 59, 59)), 1000);
    EXPECT_EQ(rewardAt(game, inJune(29, 0, 0, 1)), 1500) << "two seconds later, across midnight";
    EXPECT_EQ(rewardAt(game, inJune(30)), 2000);
    EXPECT_EQ(rewardAt(game, inJune(31)), 2500) << "across the month's end";
    EXPECT_EQ(rewardAt(game, inJune(32)), 500) << "the run starts over after its fifth day";
    EXPECT_EQ(rewardAt(game, inJune(33, 23, 59, 59)), 1000);
    EXPECT_EQ(rewardAt(game, inJune(35, 0, 0, 1)), 500) << "a day was missed";
    EXPECT_EQ(rewardAt(game, inJune(34)), 1000) << "a day back counts as a day";
}

TEST(DailyReward, WaitsForAPlayerWhoQuitWithoutIt) {
    Harness game;
    rewardAt(game, inJune(1));
    // The second day's page is reached and left unclaimed. The 1000 expected later that day shows
    // that merely seeing it spends nothing.
    game.http.responder = serviceAt(inJune(2));
    game.restart();
    game.waitFor<ZVLogin>();

    EXPECT_EQ(rewardAt(game, inJune(2, 20)), 1000);
}

TEST(DailyReward, OnlyTodayCanBeClaimedAndOnlyOnce) {
    // On day 3, two buttons are past and three remain; coming[0] is today's, which the loop below
    // leaves out.
    Visit<ZVLogin> game{{"LoginDay", "3"}, {"coinNum", "7"}};
    const std::vector<Sprite*> past = findPictures("ui_login_button_got.png");
    const std::vector<Sprite*> coming = findPictures("ui_login_button_get.png");
    ASSERT_EQ(past.size(), 2u);
    ASSERT_EQ(coming.size(), 3u);

    for (const Sprite* other : {past[0], past[1], coming[1], coming[2]})
        game.tap(*other);
    game.press(Key::Back);
    EXPECT_TRUE(game.stays());
    EXPECT_EQ(stored::coins.read(), 7);

    // The place is taken before the first tap, so the second needs nothing from the sprite. The 7
    // coins grow by 1500 once.
    const Vec2 today = centreOf(*coming[0]);
    game.tap(today);
    game.tap(today);
    game.waitFor<ZVMain>();
    EXPECT_EQ(stored::coins.read(), 1507);
    EXPECT_EQ(stored::loginDay.read(), 4);
}

TEST(DailyReward, ADayWithoutAButtonCountsAsTheFirst) {
    // Just below and just above the five days, and a negative one.
    for (const char* day : {"0", "6", "-1"}) {
        SCOPED_TRACE(day);
        Visit<ZVLogin> game{{"LoginDay", day}};
        EXPECT_EQ(stored::loginDay.read(), 1);
        game.player.reachMainMenu();
        EXPECT_EQ(stored::coins.read(), 500);
    }
}

TEST(Logo, WithoutTheDateInTimeItWarnsAndGivesNothing) {
    Harness game({.responder = serviceAt(inJune(1))});
    game.http.isStalled = true;
    // The wait runs out between 4.4 and 4.7 seconds: no box yet here, and the main menu with its
    // warning within the next 0.3.
    game.wait(4.4f);
    EXPECT_FALSE(director().messageBox());
    game.waitFor<ZVMain>(0.3f);
    ASSERT_TRUE(director().messageBox());
    EXPECT_EQ(director().messageBox()->text(), "Server connection is timeout!");
    EXPECT_EQ(stored::serverDate.read(), "");

    game.http.isStalled = false;
    game.wait(1);
    EXPECT_TRUE(find<ZVMain>()) << "a late reply changes no decision";
    EXPECT_EQ(stored::coins.read(), 0);
}

} // namespace
} // namespace cirrus::playtest
