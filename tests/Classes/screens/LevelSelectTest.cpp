/*
 * Opens level select on a prepared save, touches it as a player would and then reads the chosen
 * level, the stored values and the pictures on show. The save goes in through the constructor,
 * since that is where the screen is built. A menu item's tag is its level number, and the helpers
 * tell the present page by the lowest level that answers a touch.
 */
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "tests/Classes/screens/ScreenTest.h"

namespace cirrus::playtest {
namespace {

using LevelSelect = Visit<ZVSelLvLayer>;

std::vector<MenuItem*> levelsInView() {
    std::vector<MenuItem*> levels = findAll<MenuItem>(require<ScrollView>());
    std::erase_if(levels, [](const MenuItem* item) { return !item->isAt(centreOf(*item)); });
    return levels;
}

int firstLevelInView() {
    // Needs a page with a level in view, as front() of an empty list is undefined.
    return levelsInView().front()->tag();
}

// A positive dx leads to the page before, a negative one to the page after. The wait lets the page
// settle before anything is read.
void swipe(Harness& game, float dx) {
    const Vec2 start = windowSize().at(0.5f, 0.9f);
    game.drag(start, start + Vec2{dx, 0});
    game.wait(0.2f);
}

TEST(LevelSelect, OpensOnTheHighestUnlockedLevel) {
    // A page holds 16 levels, so its first is (chosen - 1) / 16 * 16 + 1: 16 gives 1 and 17 gives
    // 17. A stored 0 is raised to 1 and written back.
    for (const auto& [unlocked, chosen, first] :
         {std::array{0, 1, 1}, {16, 16, 1}, {17, 17, 17}, {32, 32, 17}, {33, 33, 33}, {48, 48, 33}}) {
        SCOPED_TRACE(unlocked);
        const LevelSelect game{{"unlocklv", std::to_string(unlocked)}};
        EXPECT_EQ(userData().curLv, chosen);
        EXPECT_EQ(stored::unlockedLevel.read(), chosen);
        EXPECT_EQ(firstLevelInView(), first);
        EXPECT_EQ(findPicture("ui_mission_sel.png")->parent()->tag(), chosen);
    }
}

TEST(LevelSelect, OnlyReplayLevelsAndTheNewestCanBeChosen) {
    LevelSelect game{{"unlocklv", "22"}};
    swipe(game, 100);
    std::vector<int> chosen;
    for (int page = 1; page <= 3; ++page) {
        for (const MenuItem* level : levelsInView()) {
            game.tap(*level);
            // A refused tap leaves curLv at the level chosen before. It starts at 22, but is 20 by
            // the time 22 is tapped, so that match too comes from the tap.
            if (userData().curLv == level->tag())
                chosen.push_back(level->tag());
        }
        swipe(game, -100);
    }
    EXPECT_THAT(chosen, ElementsAre(1, 2, 3, 5, 10, 15, 20, 22));
    EXPECT_EQ(findPictures("ui_mission_sel.png").size(), 1u);
    // The 21 levels below 22 split into 7 for replay and 14 merely passed; 48 - 22 = 26 stay
    // locked.
    EXPECT_EQ(findPictures("ui_mission_rechanllenge.png").size(), 7u);
    EXPECT_EQ(findPictures("ui_mission_pass.png").size(), 14u);
    EXPECT_EQ(findPictures("ui_mission_lock.png").size(), 26u);
}

TEST(LevelSelect, PagesTurnBySwipeAndArrowAndStopAtTheEnds) {
    LevelSelect game;
    // A drag of 50 points is too short to turn the page, 51 is enough. The end pages show one
    // arrow, the middle page two.
    for (const auto& [dx, first, arrows] :
         {std::array{51, 1, 1}, {-50, 1, 1}, {-51, 17, 2}, {-51, 33, 1}, {-51, 33, 1}, {51, 17, 2}}) {
        swipe(game, dx);
        EXPECT_EQ(firstLevelInView(), first) << dx;
        EXPECT_EQ(std::ssize(findPictures("ui_mission_direction.png")), arrows) << dx;
        EXPECT_EQ(findPictures("ui_mission_point_2.png").size(), 1u);
    }

    game.tap(*findPictures("ui_mission_direction.png").front());
    game.wait(0.2f);
    EXPECT_EQ(firstLevelInView(), 1);
    game.tapPicture("ui_mission_direction.png");
    game.wait(0.2f);
    EXPECT_EQ(firstLevelInView(), 17);
}

TEST(LevelSelect, TheGuideHoldsTheButtonsUntilTheSecondTouch) {
    LevelSelect game{{"selLVTeach", "0"}, {"unlocklv", "2"}};
    game.tapPicture("ui_mission_direction.png"); // which doesn't count
    game.tapPicture("ui_mission_button_back.png");
    ASSERT_TRUE(game.stays());
    EXPECT_TRUE(find<ZVTeachLayer>());

    game.tapAside();
    EXPECT_FALSE(find<ZVTeachLayer>());
    EXPECT_TRUE(stored::levelGuideShown.isSet());
    swipe(game, 100);
    game.tapPicture("ui_mission_rechanllenge.png");
    EXPECT_EQ(userData().curLv, 2) << "the levels wait for the next visit";
    game.tapPicture("ui_mission_button_back.png");
    game.waitFor<ZVMain>();
}

} // namespace
} // namespace cirrus::playtest
