/*
 * Drives the ranking board and the account form by taps and key presses, and builds the JSON that
 * a scripted network answers with. The reply builders only return text: nothing is served until
 * `answerWith` installs it. `showRanking` does that before it opens the board, so that the reply
 * is ready when the board asks.
 */
#include "tools/playtest/player/OnlinePlay.h"

#include "Classes/foundation/StoredValues.h"
#include "Classes/online/RegisterLayer.h"
#include "Classes/screens/ZVMain.h"
#include "tools/playtest/player/Staging.h"

#include <fmt/format.h>

namespace cirrus::playtest {

void openRanking(Harness& game) {
    game.open(ZVMain::scene());
    game.tapPicture("ui_main_rank.png");
}

void showRanking(Harness& game, std::string reply) {
    answerWith(game, std::move(reply));
    openRanking(game);
    game.wait(2.5f);
}

void openRankingAfterAWin(Harness& game) {
    stored::unlockedLevel.save(kLevelCount);
    openBattle(game);
    winBattle(game);
    game.tapPicture("ui_tj_button_enter.png");
}

void openAccountForm(Harness& game) {
    constexpr std::string_view kSwitchWord = "ui_tj_button_zhqh.png";
    game.tapPicture(findPicture(kSwitchWord) ? kSwitchWord : "ui_tj_button_xgmc.png");
}

// Needs the form to be open. Only the first box is tapped: keys go to whichever box has the focus,
// and the Tab after the account moves it on to the password.
void fillAccountForm(Harness& game, const std::string& account, const std::string& password) {
    game.tap(require<EditBox>());
    for (const std::string& text : {account, password}) {
        while (!director().input().focus()->text().empty())
            game.press(Key::Backspace);
        game.type(text);
        game.press(Key::Tab);
    }
}

void closeDialog(Harness& game) {
    game.tapPicture(RegisterLayer::kCloseFrame);
}

// Doubled braces print as single ones, so a rival Ann with 50 points becomes
// {"name":"Ann","score":50}. Without rivals, `ranks` is an empty array.
std::string rankingReply(const std::vector<Rival>& rivals, std::time_t timestamp) {
    std::vector<std::string> entries;
    entries.reserve(rivals.size());
    for (const auto& [name, score] : rivals)
        entries.push_back(fmt::format(R"({{"name":"{}","score":{}}})", name, score));
    return fmt::format(R"({{"ret":1000,"data":{{"ranks":[{}]}},"timestamp":{}}})", fmt::join(entries, ","),
                       timestamp);
}

std::string welcomeReply(std::string_view account) {
    return fmt::format(R"({{"ret":1000,"data":{{"account":"{}"}}}})", account);
}

std::string refusalReply(int result) {
    return fmt::format(R"({{"ret":{}}})", result);
}

// The lambda owns the text and ignores the request; a later call replaces it.
void answerWith(Harness& game, std::string reply) {
    game.http.responder = [body = std::move(reply)](const HttpRequest&) { return body; };
}

MemoryStore::Values loggedInAs(const std::string& account, int totalScore) {
    return {{"logintanfox", "1"}, {"tanfoxname", account}, {"score1", std::to_string(totalScore)}};
}

} // namespace cirrus::playtest
