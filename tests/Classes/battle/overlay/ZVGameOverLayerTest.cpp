/*
 * Ends battles at chosen levels and follows the screens after them: the result, the picture of the
 * pilot being fought for, the ranking and the way out. startAt writes the unlocked level and both
 * pilots' flags before each battle, so one case leaves nothing to the next. revealedPilot, tiles
 * and isRankingOpen read what is on the screen, while the stored values show which progress was
 * kept.
 */
#include "Classes/battle/overlay/ZVGameOverLayer.h"

#include "Classes/foundation/NodeTags.h"
#include "tests/Classes/battle/overlay/OverlayTest.h"
#include "tools/playtest/player/OnlinePlay.h"

namespace cirrus::playtest {
namespace {

class Result : public OverlayTest {
protected:
    // Matches neither pilot, so it stands both for owning none of the two and for no picture being
    // shown.
    static constexpr int kNobody = 0;

    // Sets the reply before a battle can end, so that the ranking has something to answer its
    // requests.
    Result() { answerWith(game, rankingReply({{"Wren", 2053}})); }

    void startAt(int level, int unlocked, int pilotOwned = kNobody) {
        stored::unlockedLevel.save(unlocked);
        // Both flags are written every time, so an earlier case's pilot is locked again unless
        // this one owns her.
        for (const int pilot : {2, 3})
            stored::pilotUnlocked(pilot).save(pilot == pilotOwned);
        openBattle(game, {.level = level});
        // Stops the battle's own scheduled work, and leaves it to the test to say when it is won
        // or lost.
        registry().game->unscheduleAll();
    }

    static int revealedPilot() {
        for (const int pilot : {2, 3})
            if (isShown(fmt::format("ui_selHero_hero_{}.png", pilot)))
                return pilot;
        return kNobody;
    }

    static int tiles() { return static_cast<int>(findPictures("ui_selHero_girlMask.png").size()); }
    static bool isRankingOpen() { return director().runningScene()->childByTag(kTagRankBoard) != nullptr; }
};

TEST_F(Result, AWinOpensTheNextLevelAndRevealsThePilotBeingFoughtFor) {
    // In these rows the tiles are 18 less the unlocked level afterwards for pilot 2, and 34 less
    // it for pilot 3: opening level 6 gives 12, opening 18 gives 16. Winning level 47 opens 48 but
    // leaves curLv at 47, and a win with 48 already open changes neither.
    const struct {
        int level, unlocked, pilotOwned;
        int levelAfter, unlockedAfter, pilot, tiles;
    } cases[] = {
        {5, 5, kNobody, 6, 6, 2, 12},
        {3, 10, kNobody, 4, 10, 2, 8},
        {16, 16, kNobody, 17, 17, 2, 1},
        {17, 17, 2, 18, 18, 3, 16},
        {32, 32, 2, 33, 33, 3, 1},
        {5, 5, 2, 6, 6, kNobody, 0},
        {3, 20, kNobody, 4, 20, kNobody, 0},
        {33, 33, kNobody, 34, 34, kNobody, 0},
        {47, 47, kNobody, 47, 48, kNobody, 0},
        {20, 48, kNobody, 20, 48, kNobody, 0},
        {48, 48, kNobody, 48, 48, kNobody, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("level {} of {}", c.level, c.unlocked));
        startAt(c.level, c.unlocked, c.pilotOwned);
        winBattle(game);
        EXPECT_EQ(userData().curLv, c.levelAfter);
        EXPECT_EQ(stored::unlockedLevel.read(), c.unlockedAfter);

        game.tapPicture("ui_tj_button_enter.png");
        EXPECT_EQ(find<ZVGameOverLayer>(), nullptr);
        EXPECT_EQ(revealedPilot(), c.pilot);
        EXPECT_EQ(tiles(), c.tiles);
        // Enter leads straight to the ranking only if there is no pilot to reveal.
        EXPECT_EQ(isRankingOpen(), c.pilot == kNobody);
        if (c.pilot != kNobody) {
            EXPECT_FALSE(isShown("ui_tj_gx.png"));
            game.wait(1.3f);
            // The picture first appears as it was, and then loses one tile before the caption is
            // shown.
            EXPECT_EQ(tiles(), c.tiles - 1);
            EXPECT_TRUE(isShown("ui_tj_gx.png"));
        }
    }
}

TEST_F(Result, ALossChangesNoLevelAndShowsTheRevealOrTheFailedBoard) {
    // The tiles are one fewer than for a win with the same level unlocked, 7 instead of 8 at level
    // 10, because no tile is about to fall. The row without any tiles is also the one that skips
    // the failed board.
    const struct {
        int level, unlocked, pilotOwned;
        int pilot, tiles;
        bool saysFailed;
    } cases[] = {
        {10, 10, kNobody, 2, 7, true},      {18, 18, 2, 3, 15, true},       {10, 10, 2, kNobody, 0, true},
        {4, 20, kNobody, kNobody, 0, true}, {20, 40, kNobody, 3, 0, false}, {20, 40, 3, kNobody, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("level {} of {}", c.level, c.unlocked));
        startAt(c.level, c.unlocked, c.pilotOwned);
        loseBattle(game);
        EXPECT_EQ(revealedPilot(), c.pilot);
        EXPECT_EQ(tiles(), c.tiles);

        // The touch dismisses the picture, if there is one, to make way for the board.
        game.tap(windowSize().centre());
        game.wait(0.3f);
        EXPECT_EQ(isShown("ui_tj_failed.png"), c.saysFailed);
        EXPECT_EQ(userData().curLv, c.level);
        EXPECT_EQ(stored::unlockedLevel.read(), c.unlocked);
    }
    EXPECT_EQ(stored::totalScore.read(), 0);
}

TEST_F(Result, EnterLeadsByWayOfTheRevealAndTheRankingToLevelSelect) {
    startAt(5, 5);
    winBattle(game);
    game.tapPicture("ui_tj_button_enter.png");
    // The same button again: the first press led from the result to the picture, this one leads on
    // to the ranking, and the third leaves for level select.
    game.tapPicture("ui_tj_button_enter.png");
    EXPECT_EQ(revealedPilot(), kNobody);
    ASSERT_TRUE(isRankingOpen());

    game.wait(1);
    game.tapPicture("ui_tj_button_enter.png");
    EXPECT_EQ(nextScreen(), kGameStateSelLv);
}

TEST_F(Result, RetryKeepsCountOfTheLossesAndExitForgetsThem) {
    startAt(5, 5);
    loseBattle(game);
    game.tapPicture("ui_tj_button_restart.png");
    EXPECT_EQ(nextScreen(), kGameStateSelHero);
    EXPECT_EQ(userData().lossCount, 1);

    // The count of 1 from the lost battle is still there when this one starts, so the 0 at the end
    // comes from leaving by Exit.
    startAt(5, 5);
    winBattle(game);
    game.tapPicture("ui_tj_button_enter.png");
    game.tapPicture("ui_tj_button_exit.png");
    EXPECT_EQ(nextScreen(), kGameStateMain);
    EXPECT_EQ(userData().lossCount, 0);
}

} // namespace
} // namespace cirrus::playtest
