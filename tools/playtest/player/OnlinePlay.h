#pragma once

#include "tools/playtest/harness/Harness.h"

// Works the ranking board and the account form by touch, and words the replies of a scripted service.

namespace cirrus::playtest {

// The words on the buttons.
inline constexpr std::string_view kLoginWord = "ui_register_button_login.png";
inline constexpr std::string_view kRegisterWord = "ui_register_button_register.png";
inline constexpr std::string_view kProvokeWord = "ui_tj_button_tx.png";
inline constexpr std::string_view kDespiseWord = "ui_tj_button_bs.png";

/// Jumps to the main menu and taps its ranking button.
void openRanking(Harness& game);

/// Opens it on a scripted reply, and lets the rows fall into place.
void showRanking(Harness& game, std::string reply);

/// Wins a battle and goes on to the ranking. Unlocks every level, so that no pilot is revealed on the way.
void openRankingAfterAWin(Harness& game);

/// Taps the board's account button, whichever it is.
void openAccountForm(Harness& game);

/// Types over whatever the open form's boxes hold.
void fillAccountForm(Harness& game, const std::string& account, const std::string& password);

/// Taps the close button of the result dialog, or of the form when there is none.
void closeDialog(Harness& game);

/// A player of a scripted ranking. The name goes into the JSON as it stands.
struct Rival {
    std::string name;
    int score = 0;
};

std::string rankingReply(const std::vector<Rival>& rivals, std::time_t timestamp = SteppedClock{}.start);
std::string welcomeReply(std::string_view account);
std::string refusalReply(int result);

/// Makes this the scripted network's reply to every request from now on.
void answerWith(Harness& game, std::string reply);

/// The store of a player who is logged in.
MemoryStore::Values loggedInAs(const std::string& account, int totalScore);

} // namespace cirrus::playtest
