/*
 * Walks one launch through the ranking and the account form, with the service's replies scripted
 * before the actions that ask for them. The order matters: the routes share the game and its
 * store, so the guest's board has to come before the registration, and the member's board after
 * it.
 */
#include "tools/playtest/commands/ShotsOfOnline.h"

#include "tools/playtest/commands/Shots.h"
#include "tools/playtest/player/OnlinePlay.h"

namespace cirrus::playtest {
namespace {

constexpr float kRowsSettle = 2.5f;

/// With the widest names and scores that the board has to fit.
std::string fullRanking() {
    // The scores fall from the largest signed 32-bit number to zero, and the names mix wide Latin
    // letters, Chinese, accents and Cyrillic, so that one board tries both the column widths and
    // the fonts.
    return rankingReply({{"Stormcrow", 2'147'483'647},
                         {"WWWWWWWWWW", 9'876'500},
                         {"云海飞行员小队长", 1'204'350},
                         {"Águeda", 640'200},
                         {"a_very_long_pilot_name", 311'000},
                         {"kite", 96'450},
                         {"Nimbus 7", 54'000},
                         {"Ольга", 20'150},
                         {"tern", 8'800},
                         {"Halcyon", 950},
                         {"rookie", 0}});
}

void shootBoardOfGuest(PhotoShoot& game) {
    // While this is set, poll hands nothing over and the board stays in its waiting state.
    // Clearing it lets the held reply through.
    game.http.isStalled = true;
    showRanking(game, "");
    game.shoot("ranking-waiting");

    game.http.isStalled = false;
    game.wait(kRowsSettle);
    game.shoot("ranking-timeout");
    game.press(Key::Return);

    showRanking(game, rankingReply({}));
    game.shoot("ranking-empty");
    game.press(Key::Return);

    showRanking(game, fullRanking());
    game.shoot("ranking-guest");
}

// Submits the form as it stands and shows what the reply leads to. Callers fill the form once and
// submit it several times, so it has to keep its text when the dialog closes.
void shootResult(PhotoShoot& game, std::string_view word, std::string reply, std::string_view name) {
    answerWith(game, std::move(reply));
    game.tapPicture(word);
    game.step();
    game.shoot(name);
    closeDialog(game);
}

void shootRegistration(PhotoShoot& game) {
    openAccountForm(game);
    game.shoot("account-register");

    game.tapPicture(kRegisterWord);
    game.shoot("account-nothing-typed");
    game.press(Key::Return);

    fillAccountForm(game, "Skylark", "tailwind");
    game.shoot("account-typed");

    shootResult(game, kRegisterWord, refusalReply(1001), "account-name-taken");
    shootResult(game, kRegisterWord, refusalReply(1002), "account-bad-email");
    shootResult(game, kRegisterWord, refusalReply(1003), "account-bad-name");
    shootResult(game, kRegisterWord, refusalReply(1004), "account-bad-password");
    // Success comes last because it makes the player a member, which the next route relies on.
    shootResult(game, kRegisterWord, welcomeReply("Skylark"), "account-registered");
}

void shootBoardOfMember(PhotoShoot& game) {
    showRanking(game, fullRanking());
    game.shoot("ranking-member");

    game.tapPicture(kProvokeWord);
    game.wait(1.4f);
    game.shoot("ranking-reward");
    game.wait(0.3f);
    game.shoot("ranking-reward-stars");

    game.wait(kRowsSettle);
    // 280 points over 120 moves is about 2.3 points a step, a slow drag rather than a flick.
    game.drag(windowSize().at(0.5f, 0.45f), windowSize().at(0.5f, 0.45f) + Vec2{0, 280}, 120);
    game.wait(kRowsSettle);
    game.shoot("ranking-scrolled");
}

void shootLogin(PhotoShoot& game) {
    openAccountForm(game);
    game.shoot("account-login");

    fillAccountForm(game, "云海飞行员小队长", "tailwind");
    shootResult(game, kLoginWord, refusalReply(1005), "account-login-failed");
    shootResult(game, kLoginWord, welcomeReply("云海飞行员小队长"), "account-logged-in");
}

void shootBoardAfterAWin(PhotoShoot& game) {
    answerWith(game, fullRanking());
    openRankingAfterAWin(game);
    game.wait(kRowsSettle);
    game.shoot("ranking-after-a-win");
}

} // namespace

void shootOnlineScreens(const HarnessSetup& setup, const Camera& camera) {
    // A score of 700000 lies between the third and fourth rows of fullRanking.
    PhotoShoot game(setup, camera, {{"coinNum", "12500"}, {"score1", "700000"}});
    shootBoardOfGuest(game);
    shootRegistration(game);
    shootBoardOfMember(game);
    shootLogin(game);
    shootBoardAfterAWin(game);
}

} // namespace cirrus::playtest
