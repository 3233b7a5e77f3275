/*
 * Proves that values changed by one event of play reach the store in a single flush, so that an
 * interruption cannot keep half of them. The first tests cover SaveTogether itself: nesting,
 * damaged values and a flush that comes while one is open. The rest is a table of events, each run
 * in a harness of its own. The approach leads up to the event, the recorded flushes are cleared,
 * the event is performed, and its keys must then appear together in one flush.
 */
#include "Classes/battle/overlay/ZVPauseLayer.h"
#include "Classes/foundation/Md5.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVShop.h"
#include "tests/Classes/online/OnlineScreen.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"
#include "tools/playtest/player/Staging.h"

namespace cirrus::playtest {
namespace {

using namespace testing;

/// The keys that each flush took, of those asked about; flushes that took none of them are left out.
std::vector<std::set<std::string>> flushesOf(const Harness& game, const std::set<std::string>& keys) {
    // One set for each flush, in the order of the flushes. Asked for A and B, the flushes {A, X},
    // {X} and {B} give {A} and {B}, which shows that the two were saved apart.
    std::vector<std::set<std::string>> taken;
    for (const MemoryStore::Values& flush : game.store.flushes) {
        std::set<std::string> some;
        for (const auto& [key, value] : flush)
            if (keys.contains(key))
                some.insert(key);
        // Leaving out empty sets lets an event save unrelated values on their own without failing.
        if (!some.empty())
            taken.push_back(std::move(some));
    }
    return taken;
}

TEST(SaveTogether, HoldsSavesAndResetsUntilTheOutermostEnds) {
    // The digest does not fit the 50, so the first read of the coins resets them. That puts a
    // write behind what looks like a plain read.
    Harness game({.stored = {{"coinNum", "50"}, {"coinNum_MD5", "edited"}}});
    // Forgets what the harness flushed while starting; only what follows is counted.
    game.store.flushes.clear();
    {
        const SaveTogether outer;
        stored::bombs.save(3);
        EXPECT_EQ(stored::coins.read(), 0) << "reset";
        {
            // The end of this inner scope must not flush, as the outer one is still open.
            const SaveTogether inner;
            stored::lives.add(2);
        }
        EXPECT_THAT(game.store.flushes, IsEmpty());
        EXPECT_EQ(stored::lives.read(), 2) << "what is held reads as saved";
    }
    // The bombs, the reset coins and the lives arrive together when the outer scope ends.
    EXPECT_THAT(flushesOf(game, keysOf(stored::bombs, stored::coins, stored::lives)),
                ElementsAre(keysOf(stored::bombs, stored::coins, stored::lives)));

    stored::escortCalls.save(1);
    EXPECT_EQ(game.store.flushes.size(), 2u) << "a save outside is durable at once";
}

TEST(SaveTogether, AnAdditionToADamagedValueIsOneFlush) {
    Harness game({.stored = {{"coinNum", "50"}, {"coinNum_MD5", "edited"}}});
    game.store.flushes.clear();
    // The damaged 50 counts as 0, so the sum is 7. The reset must not be flushed by itself, or the
    // store would briefly hold a 0 that nobody earned.
    EXPECT_EQ(stored::coins.add(7), 7);
    EXPECT_THAT(game.store.flushes,
                ElementsAre(MemoryStore::Values{{"coinNum", "7"}, {"coinNum_MD5", md5Hex("7")}}));
}

TEST(SaveTogether, AFlushFromAnywhereWhileOneIsOpenIsAnErrorInTheHarness) {
    {
        Harness game;
        game.store.flushes.clear();
        EXPECT_EQ(game.host.getUDID(), "playtest-device");
        // The second call finds the id already kept, so there is still just one flush.
        EXPECT_EQ(game.host.getUDID(), "playtest-device");
        EXPECT_THAT(game.store.flushes,
                    ElementsAre(MemoryStore::Values{{"playtest.deviceId", "playtest-device"}}))
            << "the host keeps its id, durable on its own";
    }
    Harness game;
    const SaveTogether event;
    // This new harness has no id stored yet, so asking for it needs a flush of its own, which is
    // refused while the event is open.
    EXPECT_THROW(game.host.getUDID(), Error);
}

/// An event of play that changes several stored values.
struct Event {
    std::string name;
    // Holds the stored values and replies that make the event possible, such as enough coins.
    HarnessSetup setup;
    std::function<void(Harness&)> approach; ///< leads up to the event, whose saves don't count
    std::function<void(Harness&)> perform;
    std::set<std::string> keys; ///< what must all become durable in the same flush
};

std::vector<Event> events() {
    // Makes a step that opens a scene and gives it a moment to settle. The scene is captured by
    // value because the step runs after this function has returned; the other steps here copy what
    // they need for the same reason.
    const auto visit = [](auto scene) {
        return [scene](Harness& game) {
            game.open(scene());
            game.wait(0.2f);
        };
    };
    const auto visitPilots = visit(&ZVSelHeroLayer::scene);
    const auto visitShop = visit(&ZVShop::scene);
    // Most purchases and rewards also change the coins, so their key is added to whatever is
    // named.
    const auto coinsAnd = [](auto... values) { return keysOf(stored::coins, values...); };
    const std::string ranking = rankingReply({{"r1", 1200}, {"r2", 1100}, {"r3", 1000}});
    const auto openForm = [ranking](Harness& game) {
        game.step();
        showRanking(game, ranking);
        openAccountForm(game);
        fillAccountForm(game, "typed", "secret");
        // The reply is arranged before the word is tapped, so that the event itself is just the
        // tap and the wait.
        answerWith(game, welcomeReply("given"));
    };
    const auto submit = [](std::string_view word) {
        // Keeps only a view of the word, so the text passed in must outlive the table.
        return [word](Harness& game) {
            game.tapPicture(word);
            game.wait(0.5f);
        };
    };
    // A new event that saves several values belongs here, with every key that has to be saved
    // together; a key left out is not checked.
    return {
        {"first start",
         {},
         [](Harness&) {},
         visit(&ZVMain::scene),
         keysOf(stored::firstStartDone, stored::bombs, stored::escortCalls, stored::revives, stored::lives)},
        {"daily reward starting over",
         {.stored = {{"ServerDate", "20240610120000"}, {"LoginDay", "3"}, {"isGetReward", "1"}},
          .responder = serviceAt(SteppedClock{}.start)},
         [](Harness&) {},
         [](Harness& game) { game.wait(5); },
         keysOf(stored::loginDay, stored::rewardTaken, stored::serverDate)},
        {"daily reward",
         {.stored = {{"LoginDay", "2"}}, .responder = serviceAt(SteppedClock{}.start)},
         [](Harness& game) { game.waitFor<ZVLogin>(); },
         [](Harness& game) { game.tap(*findPictures("ui_login_button_get.png").front()); },
         coinsAnd(stored::loginDay, stored::rewardTaken)},
        {"pilot upgrade",
         {.stored = seasonedPlayer({{"coinNum", "5000"}})},
         visitPilots,
         [](Harness& game) { game.tapPicture("ui_selHero_update.png"); },
         coinsAnd(stored::pilotLevel(1))},
        {"pilot unlock",
         {.stored = seasonedPlayer({{"coinNum", "80000"}})},
         [visitPilots](Harness& game) {
             visitPilots(game);
             // Selecting the fourth pilot is part of the approach, so anything saved by it is not
             // counted as part of the unlock.
             game.tapPicture("ui_selHero_name4_h.png");
             game.wait(0.2f);
         },
         [](Harness& game) { game.tapPicture("ui_selHero_unlock.png"); },
         coinsAnd(stored::pilotUnlocked(4))},
        {"shop",
         {.stored = seasonedPlayer({{"coinNum", "5000"}})},
         [visitShop](Harness& game) {
             visitShop(game);
             // Scrolls in advance. The event calls it again for the point to tap, with the row
             // already in view.
             Navigator(game).scrollToRow(2);
         },
         [](Harness& game) { game.tap(Navigator(game).scrollToRow(2)); },
         coinsAnd(stored::bombs)},
        {"escort pack",
         {.stored = {{"coinNum", "600"}}},
         [](Harness& game) {
             openBattle(game);
             game.wait(1.1f);
             game.press(Key::Back);
         },
         [](Harness&) { require<ZVPauseLayer>().buyFriendPlane_CallBack(); },
         coinsAnd(stored::escortCalls)},
        {"end of a won battle",
         {.stored = {{"magnetcount", "2"}, {"protectcount", "2"}, {"unlocklv", "1"}, {"missilecount", "1"}}},
         [](Harness& game) {
             openBattle(game);
             game.wait(1.1f);
             // Gives the battle coins to hand over, since the stored coins are among the values a
             // win must save.
             registry().game->SetCoin(40);
         },
         winBattle,
         coinsAnd(stored::magnetCharges, stored::shieldCharges, stored::unlockedLevel, stored::totalScore)},
        {"login", {}, openForm, submit(kLoginWord), keysOf(stored::accountName, stored::loggedIn)},
        {"registration",
         {},
         openForm,
         submit(kRegisterWord),
         coinsAnd(stored::accountName, stored::loggedIn)},
        {"ranking row",
         {.stored = loggedInAs("me", 0)},
         [ranking](Harness& game) {
             game.step();
             showRanking(game, ranking);
         },
         [](Harness& game) { tapRowButton(game, 2); },
         coinsAnd(stored::interaction(2), stored::interactionTime(2))},
    };
}

TEST(SaveTogether, EachEventBecomesDurableInOneFlush) {
    for (const Event& event : events()) {
        SCOPED_TRACE(event.name);
        Harness game(event.setup);
        event.approach(game);
        // Has to stand between approach and event; earlier, and the approach's own saves would
        // count.
        game.store.flushes.clear();
        event.perform(game);
        // Exactly one set equal to the keys passes. Two flushes would give two sets, and a
        // forgotten save a smaller one.
        EXPECT_THAT(flushesOf(game, event.keys), ElementsAre(event.keys));
    }
}

} // namespace
} // namespace cirrus::playtest
