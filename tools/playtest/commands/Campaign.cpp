/*
 * Plays the whole game through its menus: the tutorial, then level after level until all are won
 * or one has used up its tries. Before each try the `Campaigner` spends its coins, on the pilot
 * and then on lives, and after each it writes a line of JSON. The `Navigator` works the menus and
 * the `Autopilot` flies, both on the same `Harness`, while progress is read from the stored values
 * and the registry.
 */
#include "tools/playtest/commands/Campaign.h"

#include "Classes/battle/GameControl.h"
#include "Classes/screens/PilotPrices.h"
#include "Classes/screens/ShopItemTable.h"
#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"

namespace cirrus::playtest {
namespace {

constexpr int kMostTriesAtALevel = 30;

// The first pilot only has to last until the second, who hits much harder, is given away.
constexpr int kFirstPilotsUpgrades = 2;
constexpr int kSecondPilot = 2;
constexpr float kUnlockShowSeconds = 1.5f;

/// The shop's small pack of lives.
const ShopItem& lifePack() {
    // Finds the first item whose stock points at the stored lives. The result is used unchecked,
    // so the table must keep such an item.
    return *std::ranges::find(ShopItemTable, &stored::lives, &ShopItem::stock);
}

bool needsLives() {
    return stored::lives.read() == 0;
}

/// A player who means to finish the game.
class Campaigner {
public:
    Campaigner(const HarnessSetup& setup, std::ostream& report) : game(setup), out(report) {}

    bool play() {
        menus.reachMainMenu();
        menus.goOn();
        // The tutorial's steps count towards the total, though it is no battle and gets no line of
        // its own.
        steps += Autopilot(game).flyToTheEnd();
        game.waitUntil([] { return registry().gameState == kGameStateSelLv; });

        while (levelsWon < kLevelCount && winLevel(levelsWon + 1))
            ++levelsWon;
        out << fmt::format(R"({{"levelsWon":{},"battles":{},"steps":{},"coins":{},"score":{}}})", levelsWon,
                           battles, steps, stored::coins.read(), stored::totalScore.read())
            << std::endl;
        return levelsWon == kLevelCount;
    }

private:
    /// From level select, and after a win back to it.
    bool winLevel(int level) {
        menus.chooseLevel(level);
        menus.goOn();
        // A loss leads back to the pilot's screen, so the level is chosen once, and each try
        // starts again with the upgrades.
        for (int tries = 0; tries < kMostTriesAtALevel; ++tries) {
            upgrade();
            menus.goOn();
            shop();
            menus.goOn();
            if (fight(level))
                return true;
        }
        return false;
    }

    // Lives come first, so only what they leave goes into the pilot.
    void upgrade() {
        const bool hasSecondPilot = stored::pilotUnlocked(kSecondPilot).isSet();
        if (hasSecondPilot && userData().getSelHero() != kSecondPilot) {
            // Reached only until the second pilot is selected, so the wait isn't repeated on later
            // tries.
            game.wait(kUnlockShowSeconds);
            menus.choosePilot(kSecondPilot);
        }
        // Read after the choice above, so that it belongs to the pilot who will fly. It is read
        // anew on each pass of the loop, as upgrades raise it.
        const StoredInt level = stored::pilotLevel(userData().getSelHero());
        const int reserve = needsLives() ? lifePack().price : 0;
        // With 500 coins, no lives and a pack at 200, an upgrade for 300 is bought but one for 301
        // is not. The level is checked first, which keeps the cost table from being read at the
        // top level.
        while (level.read() < (hasSecondPilot ? kTopUpgradeLevel : kFirstPilotsUpgrades) &&
               stored::coins.read() - reserve >= HeroUpgradeCostTable[level.read()])
            if (!menus.upgradePilot())
                throw Error("an upgrade that could be paid for was refused");
    }

    void shop() {
        // The purchase stands last, so it is tried only when it is needed and can be paid for.
        // Without the coins, the battle is flown all the same.
        if (needsLives() && stored::coins.read() >= lifePack().price && !menus.buy(lifePack().buyKind))
            throw Error("a pack that could be paid for was refused");
    }

    bool fight(int level) {
        const int pilot = userData().getSelHero();
        const int flown = Autopilot(game).flyToTheEnd();
        // Taken before `leaveResult` moves the game on from the finished battle.
        const bool isWon = registry().gameState == kGameStateWin;
        ++battles;
        steps += flown;
        out << fmt::format(R"({{"level":{},"pilot":{},"upgrade":{},"outcome":"{}","steps":{},"coins":{}}})",
                           level, pilot, stored::pilotLevel(pilot).read(), isWon ? "won" : "lost", flown,
                           stored::coins.read())
            << std::endl;
        menus.leaveResult();
        return isWon;
    }

    Harness game;
    // Built from `game`, so it has to be declared after it.
    Navigator menus{game};
    std::ostream& out;
    int levelsWon = 0;
    int battles = 0; ///< not counting the tutorial
    long steps = 0;
};

} // namespace

bool playCampaign(HarnessSetup setup, std::ostream& out) {
    // Replaces any responder the caller set, in this function's own copy of the setup. The service
    // gets the time at which a `SteppedClock` starts by default.
    setup.responder = serviceAt(SteppedClock{}.start);
    return Campaigner(setup, out).play();
}

} // namespace cirrus::playtest
