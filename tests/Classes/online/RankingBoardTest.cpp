#include "tests/Classes/online/OnlineScreen.h"

namespace cirrus::playtest {
namespace {

using namespace testing;

constexpr std::time_t kNoonOnNewYearsEve = 1'735'646'400; // 2024, UTC

/// "r1" with 1200 points down to "r12" with 100.
std::vector<Rival> twelveRivals() {
    std::vector<Rival> rivals;
    for (int i = 1; i <= 12; ++i)
        rivals.push_back({fmt::format("r{}", i), 1300 - 100 * i});
    return rivals;
}

TEST(RankingBoard, ShowsAGuestElevenRowsWithoutButtons) {
    Harness game;
    game.step();
    showRanking(game, rankingReply(twelveRivals()));
    EXPECT_THAT(boardRows(), AllOf(SizeIs(11), Contains("1 r1 1200"), Contains("11 r11 200")));
    EXPECT_TRUE(findPicture("ui_tj_desc2.png"));
    EXPECT_FLOAT_EQ(rowAt(1).y() - rowAt(11).y(), 10 * 1.2f * findPicture("ui_tj_rank_bg.png")->height());

    game.tapPicture("ui_tj_button_exit.png");
    EXPECT_FALSE(registry().bestScoreLayer);
    game.tapPicture("ui_main_rank.png");
    EXPECT_TRUE(registry().bestScoreLayer);
}

TEST(RankingBoard, PutsThePlayerOnceAmongTheRivalsAndAheadOfEquals) {
    Harness game({.stored = loggedInAs("一二三四五六七", 500)});
    game.step();
    showRanking(game,
                rankingReply({{"low", 400}, {"b", 500}, {"一二三四五六七", 450}, {"a", 500}, {"top", 600}}));
    EXPECT_THAT(boardRows(), ElementsAre("1 top 600 provoke", "2 一二三四五六七 500 *", "3 b 500 despise",
                                         "4 a 500 despise", "5 low 400 despise"));
    EXPECT_FALSE(findPicture("ui_tj_desc2.png"));

    stored::totalScore.save(5);
    showRanking(game, rankingReply(twelveRivals()));
    EXPECT_THAT(boardRows(),
                AllOf(SizeIs(11), Contains("10 r10 300 provoke"), Contains("11 一二三四五六七 5 *")));
}

TEST(RankingBoard, ShowsThePlayerAloneWhenTheServiceHasNoRows) {
    Harness game({.stored = loggedInAs("me", 7)});
    game.step();
    const std::pair<std::string, std::string> cases[] = {
        {rankingReply({}), kNoDataBox},
        {R"({"ret":1000,"data":{"ranks":{"a":{"name":"x"}}}})", kNoDataBox},
        {R"({"ret":1000,"data":{"ranks":[1,"x",null]}})", kNoDataBox},
        {R"({"ret":1005,"data":{"ranks":[{"name":"x"}]},"timestamp":1718452800})", ""},
    };
    for (const auto& [reply, message] : cases) {
        showRanking(game, reply);
        EXPECT_EQ(dismissMessageBox(game), message) << reply;
        EXPECT_THAT(boardRows(), ElementsAre("1 me 7 *")) << reply;
        EXPECT_EQ(userData().serverTime, "") << reply;
    }
}

TEST(RankingBoard, KeepsOverlongNamesClearOfTheirNeighbours) {
    Harness game({.frame = {768, 1024}, .stored = loggedInAs(std::string(5000, 'W'), kLargestInt)});
    game.step();
    showRanking(game, rankingReply({{std::string(5000, 'M'), kLargestInt}}));
    for (const auto& row : rowNodes()) {
        const Label& name = require<Label>(*row);
        for (const numLabel* number : findAll<numLabel>(*row))
            EXPECT_GT(2 * std::abs(number->x() - name.x()),
                      name.width() * name.scale() + number->getNumContentSize().width);
    }
    EXPECT_THAT(boardRows(), Each(SizeIs(Lt(50))));
}

TEST(RankingBoard, DropsALateReplyOrUsesItOnce) {
    Harness game;
    game.step();
    game.http.isStalled = true;
    showRanking(game, rankingReply({{"stale", 1}}));
    EXPECT_TRUE(find<LoadingLayer>());
    game.open(make<Scene>());
    game.http.isStalled = false;
    game.step();

    game.http.isStalled = true;
    showRanking(game, rankingReply({{"fresh", 2}}));
    showRanking(game, rankingReply({{"fresh", 2}}));
    game.http.isStalled = false;
    game.step(2);
    EXPECT_THAT(boardRows(), ElementsAre("1 fresh 2"));
    EXPECT_FALSE(find<LoadingLayer>());
}

TEST(RankingBoard, AnEarlierBoardsReplyLeavesTheNextBoardItsSpinnerAndItsRows) {
    Harness game;
    game.step();
    game.http.isStalled = true;
    showRanking(game, rankingReply({{"stale", 1}}));
    showRanking(game, rankingReply({{"fresh", 2}}));
    game.http.isStalled = false;

    game.step();
    EXPECT_TRUE(find<LoadingLayer>());
    EXPECT_THAT(boardRows(), IsEmpty());
    game.step();
    EXPECT_FALSE(find<LoadingLayer>());
    EXPECT_THAT(boardRows(), ElementsAre("1 fresh 2"));
}

TEST(RankingBoard, AFlagWithoutANameIsAGuest) {
    Harness game({.stored = loggedInAs("", 500)});
    game.step();
    showRanking(game, rankingReply({{"a", 600}, {"b", 400}}));
    EXPECT_THAT(boardRows(), ElementsAre("1 a 600", "2 b 400"));
    EXPECT_TRUE(findPicture("ui_tj_desc2.png"));
    openAccountForm(game);
    EXPECT_TRUE(findPicture(kRegisterWord));
}

TEST(RankingBoard, AReplyThatComesInABattleLeavesTheBattleAlone) {
    Harness game;
    game.step();
    for (const std::string& reply : {std::string(), rankingReply({}), rankingReply({{"Ace", 9}})}) {
        game.http.isStalled = true;
        showRanking(game, reply);
        EXPECT_TRUE(pilotFollowsADragAfterTheReply(game));
        EXPECT_EQ(dismissMessageBox(game), "");
        EXPECT_THAT(registry().worldRankList, IsEmpty());
    }
    showRanking(game, rankingReply({}));
    EXPECT_EQ(dismissMessageBox(game), kNoDataBox);
}

TEST(RankingBoard, GetsItsRowsThoughTheBoardBeforeItIsDestroyedLate) {
    Harness game;
    game.step();
    showRanking(game, rankingReply({{"stale", 1}}));
    engine::Ref<Node> before = registry().bestScoreLayer;
    answerWith(game, rankingReply({{"fresh", 2}}));
    GameControl::refreshRankCallBack();
    before = nullptr;
    game.step();
    EXPECT_THAT(boardRows(), ElementsAre("1 fresh 2"));
}

/// A logged-in player, last of the ranking.
class RowButtonTest : public Test {
protected:
    RowButtonTest() {
        setTimeZone("UTC0");
        game.step();
    }

    void showRankingAt(std::time_t time) { showRanking(game, rankingReply(twelveRivals(), time)); }

    Harness game{{.stored = loggedInAs("me", 0)}};
};

TEST_F(RowButtonTest, PaysOnceAndCountsDownADay) {
    showRankingAt(kNoonOnNewYearsEve - 2);
    EXPECT_EQ(stored::serverDate.read(), "20241231115958");
    tapRowButton(game, 2);
    tapRowButton(game, 2);
    EXPECT_EQ(stored::coins.read(), 100);
    EXPECT_EQ(shownNumbers(require<ZVBestScoreLayer>()).back(), 100) << "the reward";
    EXPECT_THAT(game.store.values,
                IsSupersetOf({Pair("interaction_2", "1"), Pair("interactionTime_2", "20241231120000")}));
    EXPECT_EQ(boardRows().at(1), "2 r2 1100 24:00:00");
    game.wait(1);
    EXPECT_EQ(boardRows().at(1), "2 r2 1100 23:59:59");

    showRankingAt(kNoonOnNewYearsEve + SteppedClock::kDay / 2 - 1);
    EXPECT_EQ(userData().serverTime, "20250101000001");
    EXPECT_EQ(boardRows().at(1), "2 r2 1100 11:59:59");

    showRankingAt(kNoonOnNewYearsEve + SteppedClock::kDay + 1);
    EXPECT_EQ(boardRows().at(1), "2 r2 1100 provoke");
    EXPECT_THAT(game.store.values,
                IsSupersetOf({Pair("interaction_2", "0"), Pair("interactionTime_2", "0")}));
}

TEST_F(RowButtonTest, ComesBackWhileTheBoardIsOpenAndLeavesOtherCountdownsRunning) {
    for (const auto& [place, start] :
         {std::pair{4, "20241230120003"}, {5, "20241230120005"}, {6, "20241230130000"}}) {
        stored::interaction(place).save(1);
        stored::interactionTime(place).save(start);
    }
    showRankingAt(kNoonOnNewYearsEve);
    game.wait(2);
    EXPECT_THAT(boardRows(), IsSupersetOf({"4 r4 900 provoke", "5 r5 800 00:00:01", "6 r6 700 00:59:56"}));
    game.wait(2);
    EXPECT_THAT(boardRows(), IsSupersetOf({"5 r5 800 despise", "6 r6 700 00:59:54"}));

    tapRowButton(game, 5);
    EXPECT_EQ(stored::coins.read(), 100);
    EXPECT_EQ(boardRows().at(4), "5 r5 800 24:00:00");
}

TEST_F(RowButtonTest, WithoutAServerTimeAWaitEndsAtTheNextTick) {
    showRankingAt(0);
    tapRowButton(game, 1);
    EXPECT_EQ(boardRows().at(0), "1 r1 1200 00:00:00");
    game.wait(1);
    EXPECT_EQ(boardRows().at(0), "1 r1 1200 provoke");
    EXPECT_EQ(userData().serverTime, "");
}

TEST_F(RowButtonTest, EachOfTwoOverlappingRewardsEndsInItsOwnBurst) {
    const auto stars = [] { return findPictures("ui_tj_star.png").size(); };
    showRankingAt(kNoonOnNewYearsEve);
    const std::size_t childrenAtRest = require<ZVBestScoreLayer>().children().size();

    tapRowButton(game, 1);
    game.wait(1.3f);
    tapRowButton(game, 2);
    game.wait(0.5f);
    EXPECT_EQ(stars(), 50u);
    game.wait(0.9f);
    EXPECT_EQ(stars(), 0u);
    game.wait(0.3f);
    EXPECT_EQ(stars(), 50u);
    game.wait(1.5f);
    EXPECT_EQ(require<ZVBestScoreLayer>().children().size(), childrenAtRest);
}

} // namespace
} // namespace cirrus::playtest
