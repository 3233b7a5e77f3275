/*
 * Checks the counting table on the result screen against the total that is stored. winWith sets
 * the two scores and the stored bombs and wins the battle, which saves the total before the rows
 * begin to count. The rows then grow frame by frame, so a test steps an exact number of frames,
 * touches to skip, or waits until the counting is over. rows and captionedRows read the figures
 * back from the screen.
 */
#include "Classes/battle/overlay/ZVGameOverScoreLayer.h"

#include "tests/Classes/battle/overlay/OverlayTest.h"
#include "tools/packer/FrameList.h"

namespace cirrus::playtest {
namespace {

class Tally : public OverlayTest {
protected:
    /// The pilot's own allowance of bombs and escort calls is left over too, and must not count.
    void winWith(int crystalScore, int enemyScore, int storedBombs) {
        stored::bombs.save(storedBombs);
        openBattle(game, {.pilot = 4});
        // Without its scheduled work the battle adds no score to the two set below.
        registry().game->unscheduleAll();
        registry().game->addCrystalScore(crystalScore);
        registry().game->SetEnemyScore(enemyScore);
        winBattle(game);
    }

    /// The numbers below the stored coins.
    static std::vector<int> rows() {
        const std::vector<int> numbers = shownNumbers(require<ZVGameOverScoreLayer>());
        // The first number is the coins, which must be on show, since the copy starts one past the
        // beginning.
        return {numbers.begin() + 1, numbers.end()};
    }

    /// Each row from the top as its caption's icon, the caption's words and the figure beside it. The words
    /// are drawn into the caption's picture, so they are read from the list that it is drawn from.
    static std::vector<std::string> captionedRows() {
        std::vector<std::pair<float, std::string>> rows;
        for (const packer::Frame& frame : packer::readFrameList(CIRRUS_ART_DIR "/atlases/ui_tj.xml")) {
            // A caption whose picture is not on the screen yet gives null and is left out, so only
            // rows already shown are listed.
            const Sprite* caption = frame.name.starts_with("ui_tj_score") ? findPicture(frame.name) : nullptr;
            if (!caption)
                continue;
            for (const numLabel* figure : findAll<numLabel>(*caption->parent()))
                if (figure->y() == caption->y())
                    rows.emplace_back(caption->y(),
                                      fmt::format("{} {} {}", *frame.variables.find("icon"),
                                                  *frame.variables.find("text"), figure->getNum()));
        }
        // Sorts by height first, and y grows upwards, so the greatest comes first and the rows
        // read from the top.
        std::ranges::sort(rows, std::greater{});
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (auto& [y, text] : rows)
            texts.push_back(std::move(text));
        return texts;
    }
};

TEST_F(Tally, StoresTheTotalAtOnceAndThenCountsRowByRow) {
    stored::totalScore.save(100);
    winWith(350, 1200, 2);
    // 350 + 1200 + 2 bombs at 500 each make 2550, added to the 100 from before.
    EXPECT_EQ(stored::totalScore.read(), 2650);

    game.step(150);
    // The first row is complete and the second about halfway to 1200. Rows that have not started
    // are not there yet.
    EXPECT_THAT(rows(), ElementsAre(350, testing::AllOf(testing::Ge(588), testing::Le(612))));
    game.step(253);
    EXPECT_THAT(rows(), ElementsAre(350, 1200, 1000, 0, 2550));
    // The end of the counting must not add the total a second time.
    EXPECT_EQ(stored::totalScore.read(), 2650);
}

TEST_F(Tally, ASmallRowCountsATenthAFrame) {
    winWith(5, 0, 0);
    // A tenth of 5 is half a point a frame, so the count has to keep fractions or it would never
    // leave 0.
    game.step(45);
    EXPECT_THAT(rows(), ElementsAre(4));
    game.step(15);
    EXPECT_THAT(rows(), ElementsAre(5, 0, 0, 0, 0));
}

TEST_F(Tally, OneTouchSkipsToTheTotalAndAnotherFinishesIt) {
    winWith(350, 1200, 2);
    game.step(120);
    game.tap(windowSize().centre());
    // The touch completes the four rows above, while the total still has to count up from a low
    // figure.
    EXPECT_THAT(rows(), ElementsAre(350, 1200, 1000, 0, testing::Lt(100)));

    // The first of these touches finishes the total, and the second must change nothing.
    for (int touch = 0; touch < 2; ++touch) {
        game.tap(windowSize().centre());
        EXPECT_THAT(rows(), ElementsAre(350, 1200, 1000, 0, 2550));
    }
}

TEST_F(Tally, UploadsTheNewTotalOnlyForAPlayerWhoIsLoggedIn) {
    // Forgets what was sent while the fixture was set up, so only the tally's own requests are
    // counted.
    game.http.requests.clear();
    winWith(350, 1200, 2);
    EXPECT_TRUE(game.http.requests.empty());

    stored::loggedIn.save(1);
    stored::accountName.save("wren");
    winWith(350, 1200, 2);
    ASSERT_EQ(game.http.requests.size(), 1u);
    // The win before the login was stored though not sent, so the upload carries 2 * 2550.
    EXPECT_THAT(game.http.requests[0].url, testing::HasSubstr("/5100"));
}

TEST_F(Tally, AFlagWithoutANameUploadsNothing) {
    game.http.requests.clear();
    // The account name stays unset, and the flag alone is not enough.
    stored::loggedIn.save(1);
    winWith(350, 1200, 2);
    EXPECT_TRUE(game.http.requests.empty());
}

TEST_F(Tally, NamesEachRowForWhatItsFigureCounts) {
    winWith(350, 1200, 2);
    game.wait(10);
    EXPECT_THAT(captionedRows(), ElementsAre("coin COINS 350", "sight ENEMIES 1200", "bomb BOMB BONUS 1000",
                                             "escort ESCORT BONUS 0", "trophy TOTAL 2550"));
}

TEST_F(Tally, HugeScoresStopAtTheLargestInsteadOfWrappingRound) {
    stored::totalScore.save(100);
    // At 500 a bomb the bonus goes far past the range of an int. It stops at the largest, and so
    // do the total and the stored score that are built on it.
    winWith(350, 1200, kLargestInt);
    game.wait(10);
    EXPECT_THAT(rows(), ElementsAre(350, 1200, kLargestInt, 0, kLargestInt));
    EXPECT_EQ(stored::totalScore.read(), kLargestInt);
}

} // namespace
} // namespace cirrus::playtest
