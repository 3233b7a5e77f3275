/*
 * Plays whole stretches of the game through its own screens, with Navigator pressing the buttons
 * and Autopilot flying the levels. The first journey starts from an empty store and the second
 * from a prepared one, and both check the screen reached together with what was saved.
 */
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "tests/Classes/screens/ScreenTest.h"
#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Staging.h"

namespace cirrus::playtest {
namespace {

constexpr int kEscortRow = 3;

TEST(Journey, FromANewInstallThroughTheFirstLevelAndOverARestart) {
    Harness game({.responder = serviceAt(SteppedClock{}.start)});
    Navigator player(game);
    player.reachMainMenu();
    EXPECT_EQ(stored::coins.read(), 500) << "the daily reward";
    game.tapPicture("ui_main_button_sound_on.png");

    player.goOn();
    ASSERT_TRUE(userData().isTutorial());
    Autopilot(game).flyToTheEnd();
    game.waitFor<ZVSelLvLayer>();

    player.goOn();
    ASSERT_EQ(registry().gameState, kGameStateSelHero);
    player.goOn();
    // Paid from the daily reward and what the flight before it earned, so a change to either can
    // fail the purchase.
    ASSERT_TRUE(player.buy(kEscortRow));
    player.goOn();
    ASSERT_EQ(userData().curLv, 1);
    Autopilot(game).flyToTheEnd();
    ASSERT_EQ(registry().gameState, kGameStateWin);

    player.leaveResult();
    EXPECT_EQ(userData().curLv, 2);
    EXPECT_EQ(game.audio.music, "music03.mp3");
    const int coins = shownCoins();
    EXPECT_GT(coins, 0);
    player.goBack();
    ASSERT_TRUE(find<ZVMain>());

    // A copy, taken once the main menu is back. The service's date stays the same over the
    // restart, so no second reward may alter it.
    const MemoryStore::Values left = game.store.values;
    game.restart();
    player.reachMainMenu();
    EXPECT_TRUE(findPicture("ui_main_button_sound_off.png"));
    for (const kGameState screen : {kGameStateSelLv, kGameStateSelHero, kGameStateShop}) {
        player.goOn();
        ASSERT_EQ(registry().gameState, screen);
        EXPECT_EQ(shownCoins(), coins);
        // The lessons were seen before the restart and must not return.
        EXPECT_FALSE(find<ZVTeachLayer>());
    }
    EXPECT_EQ(userData().curLv, 2);
    EXPECT_EQ(game.store.values, left);
}

TEST(Journey, ADefeatLeadsBackToPilotSelectWithTheSameChoices) {
    // Level 5 and pilot 3 must be unlocked beforehand, and neither is a new player's choice, so a
    // reset to the defaults would show.
    Visit<ZVSelLvLayer> game{{"unlocklv", "40"}, {"hero3unlock", "1"}};
    game.player.chooseLevel(5);
    game.player.goOn();
    game.player.choosePilot(3);
    game.player.startBattle();
    loseBattle(game);

    game.player.leaveResult();
    EXPECT_TRUE(find<ZVSelHeroLayer>());
    EXPECT_TRUE(findPicture("ui_selHero_name3.png"));
    EXPECT_EQ(userData().curLv, 5);
}

} // namespace
} // namespace cirrus::playtest
