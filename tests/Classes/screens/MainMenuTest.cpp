/*
 * Checks the main menu by what reaches the outside: the stored stock, the calls to the host, the
 * music and effects heard, and whether the menu is still open after a tap. Taking the host calls
 * also empties their list, so each expectation covers just the time since the last one.
 */
#include "Classes/foundation/alertLayer.h"
#include "Classes/online/ZVBestScoreLayer.h"
#include "Classes/screens/ZVMain.h"
#include "tests/Classes/screens/ScreenTest.h"

namespace cirrus::playtest {
namespace {

std::array<int, 4> stock() {
    return {stored::bombs.read(), stored::escortCalls.read(), stored::revives.read(), stored::lives.read()};
}

TEST(MainMenu, GivesTheStartingStockOnce) {
    Visit<ZVMain> game{{"firstgame", "0"}};
    EXPECT_THAT(stock(), ElementsAre(2, 2, 1, 1));
    EXPECT_THAT(game.takeHostCalls(), ElementsAre("5"));

    // Spending the bombs first makes a second gift visible: it would bring the 2 back.
    stored::bombs.save(0);
    game.reopen();
    EXPECT_THAT(stock(), ElementsAre(0, 2, 1, 1));
    EXPECT_THAT(game.takeHostCalls(), ElementsAre("5", "4,1"));
}

TEST(MainMenu, LeavesMoreAndExitToTheHost) {
    Visit<ZVMain> game;
    // Drops the calls made while the menu opened.
    game.takeHostCalls();
    game.tapPicture("ui_main_button_more.png");
    game.tapPicture("ui_main_button_exit.png");
    game.press(Key::Back);
    // The exit button and the Back key each send "2" and then "4,5"; the menu itself stays open.
    EXPECT_THAT(game.takeHostCalls(), ElementsAre("3", "2", "4,5", "2", "4,5"));
    EXPECT_TRUE(game.stays());
}

TEST(MainMenu, SwitchesShowAndChangeWhatIsHeard) {
    // Here a stored "1" means that the music is off, as the silence and the off button show.
    Visit<ZVMain> game{{"isplaymusic", "1"}};
    EXPECT_EQ(game.audio.music, "");
    game.tapPicture("ui_main_button_music_off.png");
    EXPECT_EQ(game.audio.music, "music03.mp3");

    game.tapPicture("ui_main_button_sound_on.png");
    // Cleared once the sounds are off, so that a click from the next tap would be noticed.
    game.audio.effects.clear();
    game.tapPicture("ui_main_button_music_on.png");
    EXPECT_EQ(game.audio.music, "");
    EXPECT_THAT(game.audio.effects, IsEmpty());
    EXPECT_TRUE(findPicture("ui_main_button_sound_off.png"));
}

TEST(MainMenu, PlayIsOutOfReachWhileAboutOrTheRankingIsOpen) {
    Visit<ZVMain> game;
    game.tapPicture("ui_main_button_about.png");
    EXPECT_THAT(shownTexts(), ElementsAre("Game Name:Cirrus Vanguard"));
    game.tapPicture("ui_main_mangxian.png");
    ASSERT_TRUE(game.stays());
    game.tapPicture("ui_main_button_close.png");
    EXPECT_FALSE(find<alertLayer>());

    game.tapPicture("ui_main_rank.png");
    game.wait(1);
    // More than one box may wait, and any of them would take the taps meant for the ranking.
    while (const MessageBox* noConnection = director().messageBox())
        game.tap(noConnection->button());
    game.tapPicture("ui_main_mangxian.png");
    ASSERT_TRUE(game.stays());
    game.tapPicture("ui_tj_button_exit.png");
    EXPECT_FALSE(find<ZVBestScoreLayer>());

    // The same tap now leaves the menu, which proves that the open layers had held it back before.
    game.tapPicture("ui_main_mangxian.png");
    EXPECT_FALSE(game.stays());
}

} // namespace
} // namespace cirrus::playtest
