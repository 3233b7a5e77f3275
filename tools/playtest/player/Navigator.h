#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// Walks the screens around the battle by real touches. Each call returns once the screen that it leads to
/// has settled; a step that the game doesn't allow is an `Error`.
class Navigator {
public:
    explicit Navigator(Harness& harness) : game(harness) {}

    /// From the launch to the main menu: sits out the logo, and takes the daily reward or closes the message
    /// that stands in for it.
    void reachMainMenu();

    /// Presses the button that leads on: Play, Continue or Fight. Works through the screen's guide first.
    void goOn();
    /// Presses Back.
    void goBack();
    /// Goes on from any menu, with what is chosen already, until a battle runs.
    void startBattle();
    /// Leaves a battle's result: after a win for level select, after a loss for pilot select.
    void leaveResult();

    /// Taps until the first-visit guide of this screen, if it has one, lets the player go on.
    void passGuide();

    // At level select.

    /// Turns to the level's page and taps it.
    void chooseLevel(int level);

    // At pilot select. After its guide the screen is opened afresh, since only then do the cards work.

    void choosePilot(int pilot);
    /// Presses Upgrade for the pilot who is shown, and tells whether coins were spent.
    bool upgradePilot();
    /// Presses her lock and then Unlock, and tells whether she is unlocked. If so she is chosen too.
    bool unlockPilot(int pilot);

    // In the shop, whose rows go by their numbers in `ShopItemTable`.

    /// Drags the list until the row's buy button is in view.
    MenuItem& scrollToRow(int row);
    /// Buys one pack, and tells whether coins were spent.
    bool buy(int row);

private:
    /// Taps a picture, and steps until another screen has come.
    void leaveBy(std::string_view frame);
    void readyPilotCards();
    void tapCard(int pilot);
    void closeMessage(std::string_view closeFrame);

    Harness& game;
};

} // namespace cirrus::playtest
