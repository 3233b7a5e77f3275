/*
 * Finds its way through the game's menus by taps and drags, and checks each time that they had
 * their effect. It knows a screen by the layer class present in the scene, and builds the names of
 * board buttons from that screen's prefix. Guides are passed before anything else on a board is
 * touched. Gestures that may need repeating have a limited number of tries, purchases are judged
 * by the stored coins, and a move that fails raises an Error or, for purchases and unlocking,
 * returns false.
 */
#include "tools/playtest/player/Navigator.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "Classes/screens/ZVShop.h"

namespace cirrus::playtest {
namespace {

constexpr float kSettleSeconds = 0.2f; // longer than any slide or swell
constexpr int kMostTries = 10;

/// A screen with a board, as the navigator tells it.
struct BoardScreenSigns {
    std::string_view atlas;
    const StoredInt& guideShown;
};

std::optional<BoardScreenSigns> boardScreen() {
    if (find<ZVSelLvLayer>())
        return {{"ui_mission", stored::levelGuideShown}};
    if (find<ZVSelHeroLayer>())
        return {{"ui_selHero", stored::pilotGuideShown}};
    if (find<ZVShop>())
        return {{"ui_selProp", stored::shopGuideShown}};
    return std::nullopt;
}

std::string boardButton(std::string_view word) {
    // On the level screen, "enter" gives "ui_mission_button_enter.png".
    if (const auto screen = boardScreen())
        return fmt::format("{}_button_{}.png", screen->atlas, word);
    throw Error("this screen has no {} button", word);
}

// Takes the first match, shown or not, so `root` must be narrow enough that no other button in it
// has the same tag.
MenuItem& buttonTagged(int tag, Node& root) {
    for (MenuItem* item : findAll<MenuItem>(root))
        if (item->tag() == tag)
            return *item;
    throw Error("no button is tagged {}", tag);
}

// Climbs from parent to parent, so the node must sit somewhere inside a menu.
const Menu& menuHolding(const Node& node) {
    const auto* menu = dynamic_cast<const Menu*>(&node);
    return menu ? *menu : menuHolding(*node.parent());
}

std::string cardName(int pilot) {
    return fmt::format("ui_selHero_name{}_h.png", pilot);
}

void repeatUntil(const std::function<bool()>& isDone, std::string_view aim,
                 const std::function<void()>& attempt) {
    // The aim is tested before every attempt and once more after the tenth, so nothing is done if
    // it is already met.
    for (int tries = 0; !isDone(); ++tries) {
        if (tries == kMostTries)
            throw Error("could not {}", aim);
        attempt();
    }
}

// Only a drop in coins counts, so something free would be reported as not bought.
bool spendsCoins(const std::function<void()>& attempt) {
    const int before = stored::coins.read();
    attempt();
    return stored::coins.read() < before;
}

} // namespace

void Navigator::reachMainMenu() {
    game.waitUntil([] { return !find<ZVLogo>(); });
    if (const MessageBox* message = director().messageBox())
        game.tap(message->button());
    // Taps the undermost sprite with this frame, where findPicture() would give the topmost.
    if (find<ZVLogin>())
        game.tap(*findPictures("ui_login_button_get.png").front());
    game.waitFor<ZVMain>();
}

void Navigator::goOn() {
    passGuide();
    leaveBy(find<ZVMain>() ? "ui_main_mangxian.png" : boardButton("enter"));
}

void Navigator::goBack() {
    passGuide();
    leaveBy(boardButton("back"));
}

// Works from the main menu and from any board screen. goOn() throws when its tap changes nothing,
// so the loop can't hang on one screen.
void Navigator::startBattle() {
    while (!find<ZVGame>())
        goOn();
}

void Navigator::leaveResult() {
    game.waitFor<ZVGameOverLayer>();
    const std::string_view wayOn =
        registry().gameState == kGameStateLose ? "ui_tj_button_restart.png" : "ui_tj_button_enter.png";
    // After a win the same button leads through the pilot reveal and the ranking board.
    const auto hasLeft = [] { return boardScreen().has_value(); };
    // Either a message or the button may be next in line, so each try looks afresh and handles one
    // of them, then moves on as soon as a board screen is there.
    repeatUntil(hasLeft, "leave the result", [&] {
        if (const MessageBox* message = director().messageBox())
            game.tap(message->button());
        else
            game.tapPicture(wayOn);
        game.waitUntil(hasLeft, kSettleSeconds);
    });
    game.wait(kSettleSeconds);
}

void Navigator::passGuide() {
    // Does nothing on a screen without a board, such as the main menu, or when the guide's flag is
    // already set.
    if (const auto screen = boardScreen())
        repeatUntil([&] { return screen->guideShown.isSet(); }, "pass the guide",
                    [&] { game.tap(windowSize().at(0.5f, 0.95f)); });
}

void Navigator::chooseLevel(int level) {
    passGuide();
    // A level's button carries the level number as its tag.
    const MenuItem& item = buttonTagged(level, require<ScrollView>(require<ZVSelLvLayer>()));
    const Vec2 left = windowSize().at(0.3f, 0.9f);
    const Vec2 right = windowSize().at(0.7f, 0.9f);
    repeatUntil([&] { return item.isAt(centreOf(item)); }, "turn to the level's page",
                [&] {
                    // In a window 640 points wide, a button at x 900 lies past 448, so the finger
                    // goes from 448 to 192 and pulls the later pages in. Otherwise it goes the
                    // other way.
                    const bool liesAhead = centreOf(item).x > right.x;
                    game.drag(liesAhead ? right : left, liesAhead ? left : right);
                    game.wait(kSettleSeconds);
                });
    game.tap(item);
    // The tap alone proves nothing, so the game's own record of the level is asked.
    if (userData().curLv != level)
        throw Error("level {} can't be chosen", level);
}

void Navigator::choosePilot(int pilot) {
    tapCard(pilot);
    if (userData().getSelHero() != pilot)
        throw Error("pilot {} can't be chosen", pilot);
}

// Picks no card itself, so choosePilot() has to come first if another pilot is meant.
bool Navigator::upgradePilot() {
    readyPilotCards();
    return spendsCoins([&] { game.tapPicture("ui_selHero_update.png"); });
}

bool Navigator::unlockPilot(int pilot) {
    tapCard(pilot);
    game.tapPicture("ui_selHero_unlock.png");
    closeMessage("ui_selHero_button_close.png");
    const bool isUnlocked = stored::pilotUnlocked(pilot).isSet();
    // tapCard() has turned to a pilot who may still be locked. This either takes her or goes back
    // to the one who is still selected.
    choosePilot(isUnlocked ? pilot : userData().getSelHero());
    return isUnlocked;
}

MenuItem& Navigator::scrollToRow(int row) {
    passGuide();
    auto& list = require<ScrollView>(require<ZVShop>());
    MenuItem& item = buttonTagged(ZVShop::kTagRow + row, list);
    repeatUntil([&] { return item.isAt(centreOf(item)); }, "scroll to the row",
                [&] {
                    const Vec2 from = centreOf(list);
                    // A row below the middle needs the list pushed up, so the finger rises by 0.4
                    // of the list's height, 200 points for a list of 500; for a row above, it
                    // sinks as far.
                    const Vec2 to = from + list.size().at(0, centreOf(item).y < from.y ? 0.4f : -0.4f);
                    game.touch(TouchPhase::Began, from);
                    game.touch(TouchPhase::Moved, to);
                    game.wait(kSettleSeconds); // a finger that rests before it lifts throws nothing
                    game.touch(TouchPhase::Ended, to);
                    game.wait(1);
                });
    return item;
}

bool Navigator::buy(int row) {
    const MenuItem& item = scrollToRow(row);
    // The coins are compared before the message is closed, so only the tap on the row is judged.
    const bool isBought = spendsCoins([&] { game.tap(item); });
    closeMessage("ui_selProp_button_close.png");
    return isBought;
}

void Navigator::leaveBy(std::string_view frame) {
    // Has to be read before the tap, as the change of state is what proves that the button worked.
    const kGameState before = registry().gameState;
    game.tapPicture(frame);
    if (!game.waitUntil([&] { return registry().gameState != before; }, 1))
        throw Error("{} leads nowhere", frame);
    // Only boards are given time to settle; a battle is handed over without this extra wait.
    if (boardScreen())
        game.wait(kSettleSeconds);
}

void Navigator::readyPilotCards() {
    require<ZVSelHeroLayer>();
    passGuide();
    // By way of the shop, which keeps the chosen level and the count of losses.
    if (!menuHolding(*findPicture(cardName(1))).isEnabled()) {
        goOn();
        goBack();
    }
}

void Navigator::tapCard(int pilot) {
    readyPilotCards();
    game.tapPicture(cardName(pilot));
    game.wait(kSettleSeconds);
}

void Navigator::closeMessage(std::string_view closeFrame) {
    // Not every tap brings up a message, so finding none is fine.
    if (find<alertLayer>())
        game.tapPicture(closeFrame);
}

} // namespace cirrus::playtest
