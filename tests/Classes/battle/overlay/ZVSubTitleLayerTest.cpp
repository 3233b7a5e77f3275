/*
 * Runs the subtitle sequences of a battle against their timetable and checks what the map, the
 * boss and the bullets do at each stage. The fixture notes the step at which a sequence begins,
 * and the tests then move to moments measured from there. Checks sit shortly before and after a
 * change, so a shift in timing shows up as a failure.
 */
#include "Classes/battle/scenery/ZVMap.h"
#include "tests/Classes/battle/overlay/OverlayTest.h"

namespace cirrus::playtest {
namespace {

class Subtitles : public OverlayTest {
protected:
    void show(ZVSubTitleLayer::Mode mode, int level) {
        openBattle(game, {.level = level});
        showSubtitles(mode);
        // Taken after the sequence is shown, so that the steps spent on opening the battle do not
        // count.
        began = game.clock.steps;
    }

    void waitTill(float seconds) {
        // Steps only the difference to the target, so rounding does not add up over several waits.
        // Times within one sequence must therefore rise: 1.2 and then 3.2 runs two seconds more.
        game.step(static_cast<int>(began + std::lround(seconds * kStepsPerSecond) - game.clock.steps));
    }

    static std::size_t lines() {
        // Lines not yet shown may already exist as nodes, so they are filtered out.
        return static_cast<std::size_t>(std::ranges::count_if(findAll<ZVSubTitle>(), &Node::isShown));
    }

    long began = 0;
};

TEST_F(Subtitles, TheIntroTellsItsStoryAndThenStartsTheBattle) {
    show(ZVSubTitleLayer::kModeIntro, 10);
    waitTill(1.2f);
    EXPECT_TRUE(isShown("subtitle_lv1_info1.png"));
    EXPECT_EQ(lines(), 1u);
    waitTill(3.2f);
    EXPECT_EQ(lines(), 2u);

    // Seven fades of 37 steps follow the first 3.3 seconds. They are counted in steps, so the sum
    // follows the step length.
    const float fadedIn = 3.3f + 7 * 37 * kStepSeconds;
    waitTill(fadedIn + 0.25f);
    EXPECT_EQ(lines(), 7u);
    waitTill(fadedIn + 0.35f);
    EXPECT_TRUE(isShown("subtitle_lv1_info9.png"));
    EXPECT_EQ(registry().map->speed, 8);
    // No shot is fired while the story runs; bullets appear once the closing line is up.
    EXPECT_TRUE(registry().bulletControl->bullets().empty());

    waitTill(fadedIn + 1.6f);
    EXPECT_TRUE(isShown("subtitle_pb_info3.png"));
    EXPECT_EQ(lines(), 1u);
    EXPECT_EQ(registry().map->speed, 6);
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_FALSE(registry().bulletControl->bullets().empty());

    waitTill(fadedIn + 3.4f);
    EXPECT_TRUE(findAll<ZVSubTitle>().empty());
}

TEST_F(Subtitles, TheWarningNamesTheThreatAndThenBringsOnTheBoss) {
    const struct {
        const char* threat;
        std::size_t lines;
        int level;
        float seconds;
    } cases[] = {{"subtitle_pb_info6.png", 9, 10, 6},
                 {"subtitle_pb_info7.png", 9, 7, 6},
                 {"subtitle_pb_info8.png", 9, 8, 6},
                 {"subtitle_pb_info8.png", 6, 6, 4.5f},
                 {"subtitle_pb_info8.png", 6, 18, 4.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The fixture's game is shared by all cases, so sounds counted in the previous one must go
        // first.
        game.audio.effects.clear();
        show(ZVSubTitleLayer::kModeBossWarning, c.level);
        waitTill(3.1f);
        EXPECT_EQ(registry().map->speed, 3);
        EXPECT_EQ(game.audio.effects["warn.mp3"], 3);

        waitTill(c.seconds - 0.05f);
        EXPECT_TRUE(isShown(c.threat));
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(registry().map->speed, 10);
        // The boss is still absent 0.05 seconds before the end and present 0.05 seconds after it,
        // when the lines are gone.
        EXPECT_TRUE(registry().lvLayer->bosses().empty());

        waitTill(c.seconds + 0.05f);
        EXPECT_EQ(lines(), 0u);
        EXPECT_EQ(registry().lvLayer->bosses().size(), 1u);
        game.audio.effects.clear();
        game.wait(2);
        EXPECT_EQ(game.audio.effects["warn.mp3"], 0);
    }
}

TEST_F(Subtitles, TheWinLinesStayUntilTheyAreRemoved) {
    show(ZVSubTitleLayer::kModeWin, 9);
    waitTill(1.9f);
    EXPECT_TRUE(isShown("subtitle_lv9_info9.png"));
    EXPECT_EQ(lines(), 2u);
    // Unlike the other two sequences, this one does not clear itself away, however long the wait.
    waitTill(20);
    EXPECT_EQ(lines(), 4u);
    registry().subTitleLayer->deleteSubtitle();
    EXPECT_EQ(lines(), 0u);
}

TEST_F(Subtitles, EveryStoryHasItsPictures) {
    // Showing a sequence without an exception is the whole check.
    for (const int level : {kTestLv, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        for (const auto mode : {ZVSubTitleLayer::kModeIntro, ZVSubTitleLayer::kModeBossWarning})
            EXPECT_NO_THROW(show(mode, level)) << "level " << level;
}

} // namespace
} // namespace cirrus::playtest
