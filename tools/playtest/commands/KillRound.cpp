// The child's half of the kills: a short route of play that crosses every event which saves several values.

#include "Classes/battle/overlay/ZVGameOverLayer.h"
#include "Classes/battle/overlay/ZVPauseLayer.h"
#include "Classes/foundation/Md5.h"
#include "Classes/online/ZVBestScoreLayer.h"
#include "Classes/screens/PilotPrices.h"
#include "Classes/screens/ShopItemTable.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "engine/io/SqliteStore.h"
#include "tools/playtest/commands/KillJournal.h"
#include "tools/playtest/commands/Kills.h"
#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Mischief.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/OnlinePlay.h"
#include "tools/playtest/player/Profiles.h"
#include "tools/playtest/player/Staging.h"

#include <unistd.h>

#include <csignal>

namespace cirrus::playtest {
namespace {

using Values = MemoryStore::Values;

/// Stands between the game and its store: counts the operations, and stops the game before the chosen one.
/// Tells of the values that an outermost `SaveTogether` left waiting to be saved when it ended, which it sees
/// at the next operation.
class KillSwitch final : public Store {
public:
    KillSwitch(Store& kept, long killAt, Journal& journal) : store(kept), moment(killAt), report(journal) {}

    std::string get(std::string_view key) const override {
        watchTheScope();
        return store.get(key);
    }

    void set(std::string_view key, std::string_view value) override {
        watchTheScope();
        arrive();
        store.set(key, value);
        pending[std::string(key)] = value;
    }

    void flush() override {
        wasHeld = false; // the flush of the outermost end
        arrive();
        if (isCut)
            return;
        store.flush();
        pending.merge(durable);
        durable = std::exchange(pending, {});
        isToldUnsaved = false;
    }

    std::optional<std::string> takeNotice() override { return store.takeNotice(); }

    /// The values as they are, which outside an event are as they were last made durable.
    Values valuesOf(const std::set<std::string>& keys) const {
        Values values;
        for (const std::string& key : keys)
            values[key] = store.get(key);
        return values;
    }

    /// Tells of what was set since the last flush, once.
    void tellUnsaved() const {
        if (pending.empty() || isCut || std::exchange(isToldUnsaved, true))
            return;
        report.write({"unsaved", event.empty() ? std::string(kBetweenEvents) : event, operations, pending});
    }

    long operations = 0;
    std::string event;  ///< in hand, or empty
    Values durable;     ///< as of the last flush
    bool isCut = false; ///< in the copy that plays on after the kill, where nothing is saved

private:
    void watchTheScope() const {
        if (std::exchange(wasHeld, SaveTogether::isOpen()) && !wasHeld)
            tellUnsaved();
    }

    void arrive() {
        if (++operations != moment)
            return;
        report.write({"kill", event.empty() ? std::string(kBetweenEvents) : event, operations, durable});
        assets().finishReadingAhead(); // the copy that a fork makes has no thread to finish them
        if (!event.empty() && fork() == 0) {
            isCut = true;
            return;
        }
        report.write({"stopped"});
        raise(SIGSTOP);
        for (;;)
            pause();
    }

    Store& store;
    long moment;
    Journal& report;
    Values pending;
    mutable bool wasHeld = false; ///< at the last operation
    mutable bool isToldUnsaved = false;
};

/// Notes what the store held under each key when the game first touched it, and each value that the game
/// wrote over a digest that didn't match it, which is how a value is reset.
class FirstSight final : public Store {
public:
    explicit FirstSight(Store& kept) : store(kept) {}

    std::string get(std::string_view key) const override {
        note(key);
        return store.get(key);
    }

    void set(std::string_view key, std::string_view value) override {
        note(key);
        if (!key.ends_with(digestKey("")) && !agreesWithDigest(store, std::string(key)))
            resets[std::string(key)] = store.get(key);
        store.set(key, value);
    }

    void flush() override { store.flush(); }
    std::optional<std::string> takeNotice() override { return store.takeNotice(); }

    mutable Values seen;
    Values resets; ///< what each value was before it was reset

private:
    void note(std::string_view key) const {
        if (!seen.contains(key))
            seen[std::string(key)] = store.get(key);
    }

    Store& store;
};

constexpr std::string_view kAccountPassword = "secret";

ScriptedHttp::Responder serviceFor(std::time_t now, const std::string& account) {
    return [now, account, ranking = rankingReply({{"ace", 90000}, {"bea", 40000}, {"cid", 10}}, now)](
               const HttpRequest& request) -> std::string {
        if (request.url.find("/customer/") != std::string::npos)
            return welcomeReply(account);
        if (request.url.find("getRanks") != std::string::npos)
            return ranking;
        return serviceAt(now)(request);
    };
}

/// A player with some coins put by, past the tutorial, on a store that a kill may interrupt at any moment.
class Route {
public:
    /// The route makes sure to cross the event that it aims at, if any.
    Route(std::uint32_t seed, std::string_view aimedAt, KillSwitch& store, Journal& journal)
        : dice(seed), aim(aimedAt), account(fmt::format("pilot{}", seed % 10'000)), saved(store),
          report(journal),
          game({.seed = seed, .responder = serviceFor(SteppedClock{}.start, account), .storage = &store}) {}

    void play() {
        const int visits = 2 + dice.below(2);
        for (int visit = 0; visit < visits; ++visit) {
            if (visit > 0)
                relaunchLater();
            else
                game.waitUntil([] { return !find<ZVLogo>(); });
            if (find<ZVLogin>())
                during("daily-reward", keysOf(stored::coins, stored::loginDay, stored::rewardTaken),
                       [&] { game.tap(*findPictures("ui_login_button_get.png").front()); });
            if (visit == 0)
                during("first-start",
                       keysOf(stored::firstStartDone, stored::bombs, stored::escortCalls, stored::revives,
                              stored::lives),
                       [&] { game.waitFor<ZVMain>(); });
            game.waitFor<ZVMain>();
            const bool aimsOnline = aims({"registration", "login", "ranking-row", "ranking-countdown"});
            if (!stored::isLoggedIn() && (aimsOnline ? visit == 0 : visit > 0 || dice.oneIn(2)))
                signInAndProvoke();
            else if (stored::isLoggedIn() && (aims({"ranking-countdown"}) || dice.oneIn(2)))
                visitTheBoard();
            playABattle();
        }
    }

private:
    bool aims(std::initializer_list<std::string_view> events) const {
        return std::ranges::find(events, aim) != events.end();
    }

    /// Runs one event, and says what it changed. Nothing may be left waiting to be saved at its end.
    void during(const std::string& name, const std::set<std::string>& keys,
                const std::function<void()>& act) {
        report.write({"begin", name, saved.operations, saved.valuesOf(keys)});
        saved.event = name;
        act();
        saved.tellUnsaved();
        saved.event.clear();
        report.write({"end", name, saved.operations, saved.valuesOf(keys)});
        if (saved.isCut)
            _exit(EXIT_SUCCESS);
    }

    /// Where the board may come up: resets the countdown of the row that was provoked, once its wait is over.
    void crossTheBoard(const std::function<void()>& act) {
        if (!provoked) {
            act();
            return;
        }
        during("ranking-countdown",
               keysOf(stored::interaction(*provoked), stored::interactionTime(*provoked)), act);
        if (!stored::interaction(*provoked).isSet())
            provoked.reset();
    }

    void relaunchLater() {
        const bool waitsOut = provoked && aims({"ranking-countdown"});
        game.clock.start +=
            (waitsOut ? dice.among(std::array{2, 3}) : dice.among(std::array{0, 1, 1, 2, 3})) *
            SteppedClock::kDay;
        game.http.responder = serviceFor(game.clock.now(), account);
        during("daily-reset", keysOf(stored::loginDay, stored::rewardTaken, stored::serverDate), [&] {
            game.restart();
            game.waitUntil([] { return !find<ZVLogo>(); });
        });
    }

    void signInAndProvoke() {
        openTheBoard();
        openAccountForm(game);
        fillAccountForm(game, account, std::string(kAccountPassword));
        const auto submit = [this](std::string_view word) {
            return [this, word] {
                game.tapPicture(word);
                game.wait(0.5f);
            };
        };
        if (aim == "registration" || (aim != "login" && dice.oneIn(2)))
            during("registration", keysOf(stored::coins, stored::accountName, stored::loggedIn),
                   submit(kRegisterWord));
        else
            during("login", keysOf(stored::accountName, stored::loggedIn), submit(kLoginWord));
        closeDialog(game);
        game.wait(1.5f); // the board comes again, with buttons on the rivals' rows
        provoke();
        game.tapPicture("ui_tj_button_exit.png");
    }

    void visitTheBoard() {
        crossTheBoard([this] { openTheBoard(); });
        provoke();
        game.tapPicture("ui_tj_button_exit.png");
    }

    void openTheBoard() {
        game.tapPicture("ui_main_rank.png");
        game.wait(2.5f);
    }

    /// Presses a rival's row, unless one still waits.
    void provoke() {
        if (provoked)
            return;
        const auto& rows = require<ScrollView>(require<ZVBestScoreLayer>()).content().children();
        std::vector<std::pair<int, MenuItem*>> buttons;
        int place = 0;
        for (const Ref<Node>& row : rows) {
            ++place;
            for (MenuItem* item : findAll<MenuItem>(*row))
                if (item->isShown() && item->isEnabled())
                    buttons.emplace_back(place, item);
        }
        if (!buttons.empty()) {
            const auto& [chosen, button] = dice.among(buttons);
            MenuItem& pressed = *button;
            during("ranking-row",
                   keysOf(stored::coins, stored::interaction(chosen), stored::interactionTime(chosen)),
                   [&] { game.tap(pressed); });
            provoked = chosen;
        }
    }

    void playABattle() {
        menus.goOn();
        menus.chooseLevel(1 + dice.below(std::max(1, stored::unlockedLevel.read())));
        menus.goOn();
        shopForThePilot();
        menus.goOn();
        shopForTheBattle();
        menus.goOn();

        Autopilot pilot(game);
        fly(pilot, 0.5f + 0.1f * static_cast<float>(dice.below(30)));
        if (Autopilot::isFlying() && (aims({"escort-pack"}) || dice.oneIn(2))) {
            game.press(Key::Back);
            if (auto* pause = find<ZVPauseLayer>()) {
                during("escort-pack", keysOf(stored::coins, stored::escortCalls),
                       [&] { pause->buyFriendPlane_CallBack(); });
                game.tapPicture("ui_game_button_enter.png");
            }
        }
        const bool wins = dice.oneIn(2);
        during("battle-end",
               keysOf(stored::coins, stored::magnetCharges, stored::shieldCharges, stored::unlockedLevel,
                      stored::totalScore),
               [&] {
                   fly(pilot, 0.1f * static_cast<float>(dice.below(30)));
                   if (Autopilot::isFlying() && wins)
                       winBattle(game);
                   else if (Autopilot::isFlying())
                       loseBattle(game);
                   game.waitFor<ZVGameOverLayer>(15);
               });
        crossTheBoard([this] { menus.leaveResult(); }); // a win leads through the board
    }

    void shopForThePilot() {
        for (int tries = std::max(dice.below(3), aims({"pilot-upgrade"}) ? 1 : 0); tries > 0; --tries) {
            const StoredInt level = stored::pilotLevel(userData().getSelHero());
            if (level.read() == kTopUpgradeLevel || stored::coins.read() < HeroUpgradeCostTable[level.read()])
                break;
            during("pilot-upgrade", keysOf(stored::coins, level), [&] { menus.upgradePilot(); });
        }
        std::vector<int> forSale;
        for (int pilot = 2; pilot <= kPilotCount; ++pilot)
            if (!stored::pilotUnlocked(pilot).isSet() && stored::coins.read() >= unlockRuleOf(pilot).price)
                forSale.push_back(pilot);
        if (!forSale.empty() && (aims({"pilot-unlock"}) || dice.oneIn(2))) {
            const int pilot = dice.among(forSale);
            during("pilot-unlock", keysOf(stored::coins, stored::pilotUnlocked(pilot)),
                   [&] { menus.unlockPilot(pilot); });
        }
    }

    void shopForTheBattle() {
        for (int tries = std::max(dice.below(4), aims({"shop"}) ? 1 : 0); tries > 0; --tries) {
            std::vector<const ShopItem*> items;
            for (const ShopItem& item : ShopItemTable)
                if (!aims({"shop"}) || (!item.isFull() && stored::coins.read() >= item.price))
                    items.push_back(&item);
            if (items.empty())
                break;
            const ShopItem& item = *dice.among(items);
            if (!item.isFull() && stored::coins.read() >= item.price)
                during("shop", keysOf(stored::coins, *item.stock), [&] { menus.buy(item.buyKind); });
        }
    }

    void fly(Autopilot& pilot, float seconds) {
        for (int steps = static_cast<int>(seconds * kStepsPerSecond); steps > 0 && Autopilot::isFlying();
             --steps) {
            pilot.touch();
            game.step();
        }
    }

    Dice dice;
    std::string aim;
    std::string account;
    std::optional<int> provoked; ///< the row whose countdown runs
    KillSwitch& saved;
    Journal& report;
    Harness game;
    Navigator menus{game};
};

/// What the player brings to the route: the tutorial played, and coins put by, enough for a purchase that the
/// route aims at.
Values putBy(Dice& dice, std::string_view aim) {
    const int least = aim == "pilot-unlock" ? unlockRuleOf(2).price
                      : aim == "pilot-upgrade" || aim == "shop" || aim == "escort-pack" ? 1
                                                                                        : 0;
    std::vector<int> savings;
    std::ranges::copy_if(std::array{0, 3000, 45'000, 90'000, 170'000}, std::back_inserter(savings),
                         [least](int coins) { return coins >= least; });
    const std::string coins = std::to_string(dice.among(savings));
    return {{stored::tutorialDone.key, "1"},
            {stored::coins.key, coins},
            {digestKey(stored::coins.key), md5Hex(coins)}};
}

} // namespace

bool playKillRound(const KillRound& round, int report) {
    Journal journal(report);
    engine::SqliteStore file(round.folder / kKillsStoreFile);
    Dice dice(round.seed);
    const Values before = putBy(dice, round.aim);
    for (const auto& [key, value] : before)
        file.set(key, value);
    file.flush();

    KillSwitch store(file, round.killAt, journal);
    store.durable = before;
    try {
        Route(round.seed, round.aim, store, journal).play();
    } catch (const std::exception& error) {
        journal.write({"error", store.event, store.operations, {{"what", error.what()}}});
        if (!store.isCut)
            return false;
        _exit(EXIT_FAILURE); // the copy must not close the file, which would write to it
    }
    store.tellUnsaved();
    journal.write({"done", std::string(kBetweenEvents), store.operations});
    return true;
}

bool relaunchKilledRound(const KillRound& round, int report) {
    Journal journal(report);
    engine::SqliteStore file(round.folder / kKillsStoreFile);
    FirstSight store(file);
    Values read;
    try {
        // Later than any visit of a route, so that the logo starts a new day on whatever the kill left.
        constexpr std::time_t kLater = 30 * SteppedClock::kDay;
        Harness game(
            {.seed = round.seed, .responder = serviceAt(SteppedClock{}.start + kLater), .storage = &store});
        game.clock.start += kLater;
        Navigator(game).reachMainMenu();
        for (const std::string& key : round.reads)
            if (!key.ends_with(digestKey("")))
                readUserData_String(key, stored::kDigest); // reads as saved wherever no digest is kept
    } catch (const std::exception& error) {
        journal.write({"error", std::string(kBetweenEvents), 0, {{"what", error.what()}}});
        return false;
    }
    for (const auto& [key, value] : store.resets)
        journal.write({"reset", std::string(kBetweenEvents), 0, {{key, value}}});
    for (const std::string& key : round.reads)
        read[key] = store.seen.contains(key) ? store.seen.at(key) : file.get(key);
    journal.write({"relaunched", std::string(kBetweenEvents), 0, read});
    return true;
}

} // namespace cirrus::playtest
