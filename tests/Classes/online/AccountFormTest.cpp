/*
 * Checks logging in and registering through the form over the ranking board, above all when the
 * service answers late. The harness plays the service: a test sets the reply, can stall it, and
 * then releases it with a step. Meanwhile the form may have closed, or another board, form or
 * battle taken its place. Across these cases a success must still be stored, while dialogs and
 * spinners belong to the form or board that asked.
 */
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "tests/Classes/online/OnlineScreen.h"

namespace cirrus::playtest {
namespace {

using namespace testing;

/// A guest with the form open over the main menu's ranking board.
class AccountFormTest : public Test {
protected:
    AccountFormTest() {
        game.step();
        showRanking(game, ranking);
        openAccountForm(game);
        // Drops what opening the board has sent, so that tests see just the form's own requests.
        game.http.requests.clear();
    }

    // The order matters. A request keeps the reply that was set when it was sent, even if it is
    // stalled, so the ranking set last serves the requests that come afterwards, such as those of
    // the rebuilt board.
    void submit(std::string_view word, std::string reply) {
        fillAccountForm(game, "typed", "secret");
        answerWith(game, std::move(reply));
        game.tapPicture(word);
        answerWith(game, ranking);
    }

    /// Goes on from the form to the one over a won battle's board.
    void reopenAfterAWin() {
        openRankingAfterAWin(game);
        openAccountForm(game);
    }

    const std::string ranking = rankingReply({{"Ace", 9}});
    Harness game;
};

TEST_F(AccountFormTest, TakesTenCharactersMasksThePasswordAndSendsNothingIncomplete) {
    for (const auto& [account, password] : {std::pair{"a", ""}, {"", "p"}}) {
        fillAccountForm(game, account, password);
        for (const std::string_view word : {kLoginWord, kRegisterWord}) {
            game.tapPicture(word);
            EXPECT_EQ(dismissMessageBox(game), "Error: Account/passward cannot be empty！~");
        }
    }
    EXPECT_THAT(game.http.requests, IsEmpty());

    fillAccountForm(game, "0123456789x", "abcdefghijx");
    EXPECT_THAT(shownTexts(), AllOf(Contains("0123456789"), Not(Contains(HasSubstr("abc")))));
    // Without a reply the spinner stays up and has to swallow the second tap, which leaves one
    // request. Its address shows both fields cut from 11 characters to 10.
    game.http.isStalled = true;
    game.tapPicture(kRegisterWord);
    game.tapPicture(kRegisterWord); // under the spinner
    EXPECT_THAT(game.http.requests,
                ElementsAre(Field(&HttpRequest::url, HasSubstr("/regist/0123456789/abcdefghij/"))));
}

TEST_F(AccountFormTest, CoversTheBoardUntilItIsClosed) {
    game.tapPicture("ui_tj_button_exit.png");
    closeDialog(game);
    EXPECT_FALSE(find<RegisterLayer>());
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 9"));
    game.tapPicture("ui_tj_button_exit.png");
    EXPECT_FALSE(find<ZVBestScoreLayer>());
}

TEST_F(AccountFormTest, ARefusedRegistrationSaysWhyAndKeepsTheForm) {
    // The whole store is compared at the end, so a refusal may not change any stored value.
    const MemoryStore::Values before = game.store.values;
    const std::pair<int, std::string> cases[] = {{1001, "注册失败!用户名已被使用"},
                                                 {1002, "注册失败!邮箱格式错误"},
                                                 {1003, "Register fail! Account format is invalid"},
                                                 {1004, "Register fail! Passward format is invalid"},
                                                 {1005, ""}};
    for (const auto& [result, text] : cases) {
        submit(kRegisterWord, refusalReply(result));
        EXPECT_EQ(dismissResult(game), text);
        EXPECT_EQ(require<EditBox>().text(), "typed");
    }
    EXPECT_EQ(game.store.values, before);
}

TEST_F(AccountFormTest, ASuccessThatNamesNoAccountLogsNobodyIn) {
    const MemoryStore::Values before = game.store.values;
    // Three successes without a usable name: no account at all, an empty one, and a number where
    // text belongs.
    const std::string replies[] = {refusalReply(1000), welcomeReply(""),
                                   R"({"ret":1000,"data":{"account":5}})"};
    for (const std::string& reply : replies) {
        submit(kLoginWord, reply);
        EXPECT_EQ(dismissResult(game), kLoginFailed) << reply;
        submit(kRegisterWord, reply);
        EXPECT_EQ(dismissResult(game), "") << reply;
        EXPECT_EQ(require<EditBox>().text(), "typed");
    }
    EXPECT_EQ(game.store.values, before);
}

TEST_F(AccountFormTest, ALoginRebuildsTheBoardUnderTheNameThatTheServiceGives) {
    submit(kLoginWord, welcomeReply("Given"));
    EXPECT_EQ(dismissResult(game), kLoggedIn);
    EXPECT_FALSE(find<RegisterLayer>());
    // Logging in brings no coins, unlike registering, which adds 2000.
    EXPECT_EQ(stored::coins.read(), 0);

    // The rebuild comes about half a second after the login: the old rows still stand at 0.4
    // seconds and the new ones at 0.6. A form opened in between disappears with the old board.
    openAccountForm(game); // before the rebuild
    game.wait(0.4f);
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 9"));
    game.wait(0.2f);
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 9 provoke", "2 Given 0 *"));
    EXPECT_THAT(findAll<ZVBestScoreLayer>(), ElementsAre(registry().bestScoreLayer));
    EXPECT_FALSE(find<RegisterLayer>());

    // Once logged in, the form no longer offers registration.
    openAccountForm(game);
    EXPECT_FALSE(findPicture(kRegisterWord));
    closeDialog(game);
    game.tapPicture("ui_tj_button_exit.png");
    EXPECT_FALSE(find<ZVBestScoreLayer>());
}

TEST_F(AccountFormTest, AfterAWinTheRebuiltBoardLeadsOnToLevelSelect) {
    reopenAfterAWin();
    submit(kLoginWord, welcomeReply("Given"));
    dismissResult(game);
    game.wait(1);
    EXPECT_THAT(boardRows(), Contains(HasSubstr("Given")));
    game.tapPicture("ui_tj_button_enter.png");
    game.waitFor<ZVSelLvLayer>();
}

TEST_F(AccountFormTest, AReplyThatComesAfterTheBackKeyCountsButShowsNothing) {
    reopenAfterAWin();
    const int coins = stored::coins.read();
    game.http.isStalled = true;
    submit(kRegisterWord, welcomeReply("Given"));
    game.press(Key::Back);
    game.waitFor<ZVMain>();

    game.http.isStalled = false;
    game.step();
    EXPECT_EQ(dismissResult(game), std::nullopt);
    // Longer than the half second after which a login rebuilds the board, so a board that came
    // back by mistake would be found.
    game.wait(1);
    EXPECT_FALSE(find<ZVBestScoreLayer>());
    EXPECT_EQ(stored::accountName.read(), "Given");
    EXPECT_EQ(stored::coins.read(), coins + 2000);
}

TEST_F(AccountFormTest, AReplyAfterTheFormHasGoneLeavesTheNextBoardItsSpinner) {
    game.http.isStalled = true;
    submit(kLoginWord, welcomeReply("Given"));
    showRanking(game, ranking);
    game.http.isStalled = false;

    // One reply arrives per step, the oldest first. This step brings the login, whose form has
    // gone: the name is stored, but the spinner belongs to the new board and stays until the next
    // step brings the rows.
    game.step();
    EXPECT_TRUE(find<LoadingLayer>());
    EXPECT_EQ(dismissResult(game), std::nullopt);
    EXPECT_EQ(stored::accountName.read(), "Given");
    game.step();
    EXPECT_FALSE(find<LoadingLayer>());
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 9 provoke", "2 Given 0 *"));
}

TEST_F(AccountFormTest, AnEarlierFormsReplyLeavesTheNextFormWaitingForItsOwn) {
    game.http.isStalled = true;
    submit(kLoginWord, welcomeReply("Given"));
    // The next board gets its rows first, and its form asks while the first form's reply is on its way.
    openRanking(game);
    // Newest first lets the second board have its rows while the first login is still waiting.
    // Stalling again after a single step holds that login back until the second form has asked as
    // well.
    game.http.isNewestFirst = true;
    game.http.isStalled = false;
    game.step();
    game.http.isStalled = true;
    game.wait(2.5f);
    openAccountForm(game);
    submit(kLoginWord, refusalReply(1005));

    // Back to the oldest first: the first login is answered and stored without closing the second
    // form's spinner, then the second form gets its own refusal.
    game.http.isNewestFirst = false;
    game.http.isStalled = false;
    game.step();
    EXPECT_EQ(dismissResult(game), std::nullopt);
    EXPECT_TRUE(find<LoadingLayer>());
    EXPECT_EQ(stored::accountName.read(), "Given");
    game.step();
    EXPECT_EQ(dismissResult(game), kLoginFailed);
    EXPECT_FALSE(find<LoadingLayer>());
}

TEST_F(AccountFormTest, AReplyThatComesInABattleLeavesTheBattleAlone) {
    for (const std::string& reply : {welcomeReply("Given"), refusalReply(1005), std::string()}) {
        // Set again in each round, because pilotFollowsADragAfterTheReply() releases the stalled
        // reply.
        game.http.isStalled = true;
        submit(kLoginWord, reply);
        EXPECT_TRUE(pilotFollowsADragAfterTheReply(game));
        EXPECT_EQ(dismissResult(game), std::nullopt);
        EXPECT_EQ(dismissMessageBox(game), "");

        showRanking(game, ranking);
        openAccountForm(game);
    }
    // The first round logged the player in; the two replies after it must not undo that.
    EXPECT_EQ(stored::accountName.read(), "Given");
    EXPECT_EQ(stored::loggedIn.read(), 1);
}

} // namespace
} // namespace cirrus::playtest
