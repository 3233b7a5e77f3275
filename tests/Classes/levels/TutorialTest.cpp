/*
 * Plays the tutorial battle from its first board to the level select screen. The fixture opens the
 * battle, and its helpers wait for a step of the script, read boards, steer and shoot. One test
 * follows the whole course and its timing; the others skip through the boards with readAllBoards()
 * and then pause the game or kill the boss at a chosen moment. The paths on which the boss dies
 * finish in expectOneEnding().
 */
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/foundation/Numbers.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/ZVTeachLayer.h"
#include "Classes/levels/ZVLvLayer_TestLv.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "tools/playtest/player/Staging.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {
namespace {

// Long enough for a board to accept a tap. A touch after 0.9 seconds is still ignored.
constexpr float kReadingSeconds = 1.3f;

class Tutorial : public testing::Test {
protected:
    Tutorial() { openBattle(game, {.level = kTestLv}); }

    static ZVLvLayer_TestLv& level() { return require<ZVLvLayer_TestLv>(); }
    static std::size_t boardsShown() { return findAll<ZVTeachLayer>().size(); }

    bool reaches(kTestStep step, float atMostSeconds) {
        return game.waitUntil([&] { return level().testStep == step; }, atMostSeconds);
    }

    void tapBoard() { game.tap(windowSize().centre()); }

    void readBoard() {
        game.wait(kReadingSeconds);
        tapBoard();
    }

    // The second board follows the first at once, hence two readings in a row. A failed ASSERT
    // leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void readAllBoards() {
        ASSERT_TRUE(reaches(kTestStepBoard1, 1));
        readBoard();
        readBoard();
        ASSERT_TRUE(reaches(kTestStepBossBoard, 60));
        readBoard();
    }

    // Moves her 20 to the right when steering works, so she needs room on that side. The drag also
    // touches any board that is open.
    bool canSteer() {
        const float before = registry().hero->x();
        game.drag(windowSize().centre(), windowSize().centre() + Vec2{20, 0}, 2);
        return registry().hero->x() != before;
    }

    /// Nothing can hurt her here, so she simply keeps below the boss.
    bool shootsDownBoss() {
        for (int drags = 0; drags < 3000 && !level().bosses().empty(); ++drags) {
            // Steering is relative: with the boss at x 400 and her at 320, the finger goes 80 to
            // the right from the centre, wherever she is.
            const Vec2 finger = windowSize().centre();
            game.drag(finger, finger + Vec2{level().bosses().front()->x() - registry().hero->x(), 0}, 1);
        }
        return level().bosses().empty();
    }

    void expectOneEnding() {
        // The counts are read after the battle has given way to level select, so a second ending
        // on the way there would show up in them.
        game.waitFor<ZVSelLvLayer>(20);
        EXPECT_EQ(stored::tutorialDone.read(), 1);
        EXPECT_EQ(std::ranges::count(game.host.calls, HostCall{"4", "4"}), 1);
        EXPECT_EQ(game.audio.effects["bomb_boss.mp3"], 1);
    }

    Harness game;
};

TEST_F(Tutorial, IsPlayedThroughItsThreeBoardsToTheEnd) {
    game.wait(0.4f);
    EXPECT_EQ(boardsShown(), 0u);
    ASSERT_TRUE(reaches(kTestStepBoard1, 0.15f));
    const std::vector<std::string> firstBoard = shownTexts();
    game.wait(0.9f);
    EXPECT_FALSE(canSteer());
    EXPECT_EQ(level().testStep, kTestStepBoard1) << "a touch before the board could be read";
    EXPECT_TRUE(registry().bulletControl->bullets().empty());

    readBoard();
    EXPECT_EQ(boardsShown(), 1u);
    const std::vector<std::string> secondBoard = shownTexts();
    EXPECT_NE(secondBoard, firstBoard);
    EXPECT_FALSE(canSteer());
    game.wait(kReadingSeconds);
    EXPECT_FALSE(registry().bulletControl->bullets().empty());
    EXPECT_TRUE(level().queue().empty());

    tapBoard();
    EXPECT_EQ(boardsShown(), 0u);
    EXPECT_TRUE(canSteer());
    EXPECT_EQ(level().enemies().size(), 1u) << "the waves count from the closing of the board";

    ASSERT_TRUE(reaches(kTestStepBossBoard, 60));
    EXPECT_EQ(level().bosses().size(), 1u);
    EXPECT_EQ(boardsShown(), 1u);
    EXPECT_THAT(shownTexts(), testing::AllOf(testing::Ne(firstBoard), testing::Ne(secondBoard)));
    EXPECT_THAT(shownTexts(), testing::Contains(testing::HasSubstr(
                                  fmt::format("{}'s Bomb", registry().hero->heroData.name))))
        << "names the pilot who flies";

    readBoard();
    EXPECT_EQ(boardsShown(), 0u);
    game.wait(0.4f);
    EXPECT_TRUE(registry().isPause);
    game.wait(0.2f);
    EXPECT_FALSE(registry().isPause);

    // She waits in a corner, so that the boss lives to see the special attack.
    game.drag(windowSize().at(0.99f, 0.99f), {1, 1});
    // The attack comes 5.5 seconds after the board closes. About 0.6 have passed, so 4.5 more are
    // too few and another half second is enough.
    EXPECT_FALSE(reaches(kTestStepBombFired, 4.5f));
    ASSERT_TRUE(reaches(kTestStepBombFired, 0.5f));
    const int lifeBefore = level().bosses().front()->life;
    game.wait(3);
    EXPECT_LT(level().bosses().front()->life, lifeBefore);
    EXPECT_TRUE(canSteer());

    ASSERT_TRUE(shootsDownBoss());
    expectOneEnding();
}

TEST_F(Tutorial, GivesNoSteeringBehindThePauseScreen) {
    ASSERT_NO_FATAL_FAILURE(readAllBoards());
    ASSERT_TRUE(reaches(kTestStepBombDelay, 1));
    // Keeps her shots from killing the boss during the wait.
    level().bosses().front()->life = kLargestInt;
    game.press(Key::Back);
    // The script runs on behind the pause screen and reaches the free fight, the point at which
    // steering would otherwise come back.
    ASSERT_TRUE(reaches(kTestStepFight, 7));
    EXPECT_FALSE(canSteer());

    game.tapPicture("ui_game_button_enter.png");
    EXPECT_TRUE(canSteer());
}

/// The parameter is the number of steps from the closing of the third board to the boss's death.
class TutorialBoss : public Tutorial, public testing::WithParamInterface<int> {};

TEST_P(TutorialBoss, EndsTheBattleOnceWheneverItDies) {
    ASSERT_NO_FATAL_FAILURE(readAllBoards());
    ZVBaseBoss& boss = *level().bosses().front();
    boss.life = kLargestInt;
    game.step(GetParam());

    const ZVGame& battle = *registry().game;
    const auto earnings = [&] {
        return std::tuple(battle.GetEnemyScore(), battle.GetCoin(), battle.crystalScore);
    };
    const auto earned = earnings();
    // Enemy bullets turn into items when the boss dies, so they are counted in beforehand. With 5
    // items and 12 bullets, 57 to 77 items must follow: the boss itself leaves 40 to 60. A smaller
    // number wraps round, being unsigned, and fails the upper bound.
    const std::size_t itemsAndBullets =
        registry().itemControl->items().size() + registry().bulletControl->enemyBullets().size();
    level().DelBoss(boss);
    EXPECT_THAT(registry().itemControl->items().size() - itemsAndBullets,
                testing::AllOf(testing::Ge(40u), testing::Le(60u)));
    EXPECT_TRUE(registry().bulletControl->enemyBullets().empty());
    // The death itself neither pays out nor ends the battle; the ending follows later.
    EXPECT_EQ(earnings(), earned);
    EXPECT_EQ(registry().gameState, kGameStateBattle);

    expectOneEnding();
}

// The battle resumes at step 30, the special attack fires at 330 and the free fight begins at 390. Around 299
// the wait for the attack and the wait for the win run out together.
INSTANTIATE_TEST_SUITE_P(Moments, TutorialBoss, testing::Values(31, 200, 299, 315, 329, 331, 389, 600));

} // namespace
} // namespace cirrus::playtest
