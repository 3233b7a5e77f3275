/*
 * Brings about the moments of a battle that need a picture, rather than playing until they come
 * up. Each route starts a launch with a store that suits it, opens a battle at a chosen level,
 * forces a boss, a win or a defeat where it needs one, lets the game run for a set time and calls
 * the camera.
 */
#include "tools/playtest/commands/ShotsOfBattle.h"

#include "Classes/foundation/ZVTeachLayer.h"
#include "tools/playtest/commands/Shots.h"
#include "tools/playtest/player/OnlinePlay.h"
#include "tools/playtest/player/Staging.h"

namespace cirrus::playtest {
namespace {

/// A player some way into the campaign, with something of everything.
MemoryStore::Values veteran(int unlockedLevel) {
    return {{"coinNum", "128450"},      {"missilecount", "104"},
            {"friendplanecount", "12"}, {"revivecount", "107"},
            {"doubleCoincount", "1"},   {"magnetcount", "1"},
            {"protectcount", "1"},      {"unlocklv", std::to_string(unlockedLevel)}};
}

void shootFight(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera, veteran(12));
    openBattle(game, {.level = 12, .pilot = 1, .upgrade = 7});
    game.wait(5);
    game.tap(*registry().gameUILayer->friendPlaneButton);
    game.wait(4);
    game.shoot("battle");

    ZVBaseBoss& boss = summonBoss(game);
    // A boss with 1000 life gets a change of -250 here, so it is already hurt when the missile is
    // fired.
    boss.ChangeLifeAndIsDie(-boss.life / 4);
    game.tap(*registry().gameUILayer->missileButton);
    game.wait(2.5f);
    game.shoot("battle-boss");

    game.press(Key::Back);
    game.shoot("battle-pause");
    game.tapPicture("ui_game_button_enter.png");

    // Lets the hero's protection run out before the pilot is shot down, waiting for at most
    // waitUntil's default of 10 seconds.
    game.waitUntil([] { return !registry().hero->isProtected(); });
    shootDownPilot();
    game.wait(2);
    game.shoot("battle-revive");
}

void shootTalkBoards(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera, {{"missilecount", "2"}, {"friendplanecount", "2"}, {"lifecount", "1"}});
    openBattle(game, {.level = kTestLv});
    // The names follow the order in which the tutorial brings up its boards. The tap comes after
    // the shot to send the board away, or the next waitFor would find the same layer and show it
    // under the wrong name.
    for (const std::string_view subject : {"bar", "buttons", "boss"}) {
        game.waitFor<ZVTeachLayer>(120);
        game.wait(1.5f);
        game.shoot(fmt::format("tutorial-{}", subject));
        game.tap(windowSize().centre());
    }
}

void shootWin(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera, veteran(9));
    openBattle(game, {.level = 9, .upgrade = 9});
    game.wait(5);
    registry().lvLayer->DelBoss(summonBoss(game));
    winBattle(game);
    game.wait(10);
    game.shoot("battle-won-tally");
    game.tapPicture("ui_tj_button_enter.png");
    game.wait(3);
    game.shoot("battle-won-reveal");
    answerWith(game, rankingReply({{"Skylark", 266'933}, {"Marlowe", 194'984}, {"Wren", 2053}}));
    game.tapPicture("ui_tj_button_enter.png");
    game.wait(1);
    game.shoot("battle-won-ranking");
}

// Level 4 with 20 unlocked is a replay, while level 20 with 20 unlocked is the newest one; that is
// all that sets the two pictures of a defeat apart.
void shootLoss(const HarnessSetup& setup, const Camera& camera, std::string_view name, int level,
               int unlockedLevel) {
    PhotoShoot game(setup, camera, veteran(unlockedLevel));
    openBattle(game, {.level = level});
    game.wait(3);
    loseBattle(game);
    game.wait(2);
    game.shoot(name);
}

/// What the subtitles of a mode show at some time after they began.
struct Subtitles {
    std::string_view name;
    ZVSubTitleLayer::Mode mode;
    int level;
    float seconds;
};

// Each row is played in a launch of its own, so the intro's three moments are three runs stopped
// after 2, 8.5 and 9.5 seconds. The boss warning is taken at level 8 and, for its short form, at
// level 6.
constexpr Subtitles kSubtitles[] = {
    {"subtitles-opening", ZVSubTitleLayer::kModeIntro, 1, 2},
    {"subtitles-briefing", ZVSubTitleLayer::kModeIntro, 1, 8.5f},
    {"subtitles-start", ZVSubTitleLayer::kModeIntro, 1, 9.5f},
    {"subtitles-warning", ZVSubTitleLayer::kModeBossWarning, 8, 4.7f},
    {"subtitles-short-warning", ZVSubTitleLayer::kModeBossWarning, 6, 3.4f},
    {"subtitles-win", ZVSubTitleLayer::kModeWin, 8, 3},
};

void shootSubtitles(const HarnessSetup& setup, const Camera& camera, const Subtitles& subtitles) {
    PhotoShoot game(setup, camera);
    openBattle(game, {.level = subtitles.level});
    showSubtitles(subtitles.mode);
    game.wait(subtitles.seconds);
    game.shoot(subtitles.name);
}

} // namespace

void shootBattleScreens(const HarnessSetup& setup, const Camera& camera) {
    shootFight(setup, camera);
    shootTalkBoards(setup, camera);
    shootWin(setup, camera);
    shootLoss(setup, camera, "battle-lost", 4, 20);
    shootLoss(setup, camera, "battle-lost-reveal", 20, 20);
    for (const Subtitles& subtitles : kSubtitles)
        shootSubtitles(setup, camera, subtitles);
}

} // namespace cirrus::playtest
