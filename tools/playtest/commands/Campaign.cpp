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

/// Something from the shop, and how much of it to have at hand.
struct Supply {
    const ShopItem& pack;
    int wanted;
};

/// The best value in each of a stock's packs: the last, where the shop has two.
const ShopItem& packOf(const StoredInt& stock) {
    return *std::ranges::find(ShopItemTable.rbegin(), ShopItemTable.rend(), &stock, &ShopItem::stock);
}

/// A player who means to finish the game.
class Campaigner {
public:
    Campaigner(const HarnessSetup& setup, std::ostream& report) : game(setup), out(report) {}

    bool play() {
        menus.reachMainMenu();
        menus.goOn();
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

    std::array<Supply, 2> supplies() const {
        return {{{packOf(stored::lives), 4}, {packOf(stored::escortCalls), 3}}};
    }

    // Supplies come first, so only what they leave goes into the pilot.
    void upgrade() {
        int reserve = 0;
        for (const auto& [pack, wanted] : supplies())
            reserve += pack.stock->read() < wanted ? pack.price : 0;
        const StoredInt level = stored::pilotLevel(userData().getSelHero());
        while (level.read() < kTopUpgradeLevel &&
               stored::coins.read() - reserve >= HeroUpgradeCostTable[level.read()])
            if (!menus.upgradePilot())
                throw Error("an upgrade that could be paid for was refused");
    }

    void shop() {
        for (const auto& [pack, wanted] : supplies())
            if (pack.stock->read() < wanted && stored::coins.read() >= pack.price && !menus.buy(pack.number))
                throw Error("a pack that could be paid for was refused");
    }

    bool fight(int level) {
        const int pilot = userData().getSelHero();
        const int flown = Autopilot(game).flyToTheEnd();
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
    Navigator menus{game};
    std::ostream& out;
    int levelsWon = 0;
    int battles = 0; ///< not counting the tutorial
    long steps = 0;
};

} // namespace

bool playCampaign(HarnessSetup setup, std::ostream& out) {
    setup.responder = serviceAt(SteppedClock{}.start);
    return Campaigner(setup, out).play();
}

} // namespace cirrus::playtest
