/*
 * Pins down the date arithmetic and the small geometry, animation and effect helpers with fixed
 * inputs and results. Several expected values look odd but are part of the behaviour, such as
 * angles that are slightly off or a day numbered zero, so they should not be tidied up. The date
 * functions answer unreadable text with -1, and the burst is also held to the exact count of
 * random numbers it draws.
 */
#include "Classes/foundation/DateText.h"
#include "Classes/foundation/ZVTools.h"
#include "tools/playtest/harness/Harness.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {
namespace {

TEST(DateText, DaysAreCountedAcrossMonthsYearsAndSummerTime) {
    // Sets a zone with summer time. One pair in the table spans the day of 23 hours, where
    // dividing the seconds by a full day would give 0 instead of 1.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    const std::vector<std::tuple<std::string, std::string, int>> cases{
        {"20140301", "20140228", 1}, {"20140228", "20140301", 1},
        {"20160228", "20160301", 2}, {"20141231235959", "20150101000000", 1},
        {"20140330", "20140331", 1}, {"20140301", "20140301", 0},
        {"", "20140301", -1},        {"20140301", "yesterday", -1},
    };
    for (const auto& [a, b, days] : cases)
        EXPECT_EQ(DateInterval(a, b, kDateFormat), days) << a << " to " << b;
}

// Each call adds one second and carries it upwards. The year 2100 has no leap day although 2016
// has one. In a text with the year alone, the month becomes 01 and the day stays 00.
TEST(DateText, TheServersClockCarriesIntoTheCalendar) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"20140615120059", "20140615120100"}, {"20141231235959", "20150101000000"},
        {"20140228235959", "20140301000000"}, {"20160228235959", "20160229000000"},
        {"21000228235959", "21000301000000"}, {"2014", "20140100000001"},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(timeText(localServerTimeCompute(before)), after);
}

TEST(DateText, ACountdownEndsAtZero) {
    EXPECT_EQ(CountdownTime("20140101000000", "20140102013005", kTimeFormat), (Countdown{1, 1, 30, 5}));
    EXPECT_EQ(CountdownTime("20140101000000", "20140101000000", kTimeFormat), (Countdown{0, 0, 0, 0}));
    // A moment already past gives -1 in every field, as does text that lacks the time; zero is
    // kept for the exact moment.
    EXPECT_EQ(CountdownTime("20140101000001", "20140101000000", kTimeFormat), (Countdown{-1, -1, -1, -1}));
    EXPECT_EQ(CountdownTime("20140101", "20140101000000", kTimeFormat), (Countdown{-1, -1, -1, -1}));
}

TEST(ZVTools, FacingUsesTheRoughPiAndSurvivesEqualPoints) {
    // With 3.14 for pi a right angle becomes 90.0456 degrees, hence 270.0456 and 89.9544. Angles
    // are not wrapped at 360, and equal points give 0.
    const std::vector<std::pair<Vec2, float>> cases{
        {{0, -1}, 360},      {{0, 1}, 180},         {{1, 0}, 270.0456f},
        {{-1, 0}, 89.9544f}, {{-1, -1}, 405.0228f}, {{0, 0}, 0},
    };
    for (const auto& [from, degrees] : cases) {
        const auto node = make<Node>();
        SetRotationByPoint(from, {0, 0}, *node);
        EXPECT_NEAR(node->rotation(), degrees, 1e-3);
    }
}

TEST(ZVTools, BordersAreOutsideARectangleButTouchACircle) {
    const Rect box{0, 0, 20, 20};
    EXPECT_TRUE(pointInRect({1, 19}, box));
    EXPECT_FALSE(pointInRect({0, 5}, box));
    EXPECT_FALSE(pointInRect({5, 20}, box));
    EXPECT_TRUE(circleCollisionCheck({20, 0, 10, 10}, box));
    // The circle fills the first rectangle: centre (23, 24), radius 5. The box corner (20, 20) is
    // 3 and 4 away, so the distance is exactly 5 and counts as touching. One unit further right it
    // is about 5.7.
    EXPECT_TRUE(circleCollisionCheck({18, 19, 10, 10}, box));
    EXPECT_FALSE(circleCollisionCheck({19, 19, 10, 10}, box));
}

TEST(ZVTools, AGridSheetPlaysRowByRow) {
    Harness game;
    Sprite& sprite = *director().runningScene()->add(make<Sprite>());
    sprite.run(spriteAction(make<Texture>(Size{90, 40}), {90, 40}, 3, 2, 3, 4, 0.1f));
    game.step();
    // Three columns and two rows make cells of 30 by 20. Cells count from one, so the third ends
    // the top row and the fourth begins the next.
    EXPECT_EQ(sprite.frame().pixels, (Rect{60, 0, 30, 20}));
    game.wait(1);
    EXPECT_EQ(sprite.frame().pixels, (Rect{0, 20, 30, 20}));
}

TEST(ZVTools, ABurstDrawsFiveNumbersForEachSpriteAndHandsEachBack) {
    Harness game;
    assets().loadAtlas("ui_num.plist");
    // A copy taken before the burst. After 4 * 5 = 20 draws it must agree with the real one again,
    // as one draw more or less would shift all later random results.
    Random expected = director().random();
    Node& batch = *director().runningScene()->add(make<Node>());
    CreateSpecialEffect("num_1.png", batch, 4, {100, 100}, &Node::removeFromParent);
    for (int draw = 0; draw < 4 * 5; ++draw)
        expected.next();
    EXPECT_EQ(director().random().next(), expected.next());
    EXPECT_EQ(batch.children().size(), 4U);
    game.wait(0.6f);
    EXPECT_TRUE(batch.children().empty());
}

} // namespace
} // namespace cirrus::playtest
