/*
 * Plays the game through its screens outside battle, hands a named frame to the camera at each
 * stop, and then passes on to the battle and online routes. Each route that takes a setup makes
 * launches of its own, with the starting store written out beside them, and ends one before the
 * next begins, as only one harness may exist at a time. The level, pilot and shop routes share one
 * launch instead, so what one of them chooses or buys is there for the next.
 */
#include "tools/playtest/commands/Shots.h"

#include "Classes/foundation/LoadingLayer.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "Classes/screens/ZVShop.h"
#include "tools/playtest/commands/ShotsOfBattle.h"
#include "tools/playtest/commands/ShotsOfOnline.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"

namespace cirrus::playtest {
namespace {

void shootOpening(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera, {{"LoginDay", "3"}});
    game.wait(3);
    game.shoot("logo");
    game.waitFor<ZVMain>();
    game.shoot("main-menu-no-connection");

    // The responder has to be in place before the restart: ScriptedHttp makes its reply at the
    // moment a request is sent, so one sent earlier would already have failed. A restart keeps the
    // network double and the clock as they are.
    game.http.responder = serviceAt(game.clock.now());
    game.restart();
    game.waitFor<ZVLogin>();
    game.shoot("daily-reward");
    Navigator(game).reachMainMenu();
    game.wait(8); // for the sparks to rise
    game.shoot("main-menu");
    game.tapPicture("ui_main_button_music_on.png");
    game.tapPicture("ui_main_button_sound_on.png");
    game.tapPicture("ui_main_button_about.png");
    game.wait(0.2f);
    game.shoot("main-menu-about");
}

/// The forms of dialog that no screen opens, over the main menu.
void shootSpareDialogs(const HarnessSetup& setup, const Camera& camera) {
    constexpr std::string_view kBoard = "ui_selHero_alert_bg.png";
    constexpr std::string_view kClose = "ui_main_button_close.png";
    const auto nothing = [] {};

    PhotoShoot game(setup, camera);
    game.open(ZVMain::scene());
    assets().loadAtlas("ui_selHero.plist");
    // Each dialog goes straight into the running scene and gets one step before its picture. It is
    // taken out again so that the next one stands alone over the menu; the caller's Ref keeps it
    // alive until then.
    const auto shoot = [&](std::string_view name, const Ref<Node>& dialog) {
        director().runningScene()->add(dialog);
        game.step();
        game.shoot(name);
        dialog->removeFromParent();
    };
    shoot("dialog-board-button", alertLayer::create(kBoard, nothing, kClose, nothing));
    shoot("dialog-confirm",
          alertLayer::create(kBoard, "ui_selHero_button_bg1.png", "ui_selHero_button_enter.png", nothing,
                             kClose, nothing,
                             "A question that is too long for one line wraps on its board."));
    shoot("dialog-two-buttons",
          exitAlertLayer::create("ui_main_alert_bg.png", "ui_main_button_music_on.png", nothing,
                                 "ui_main_button_music_off.png", nothing, "Play the music?"));
    shoot("dialog-loading", LoadingLayer::create());
}

void shootFirstVisits(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera, {{"coinNum", "500"}});
    Navigator player(game);
    game.open(ZVSelLvLayer::scene());
    game.shoot("level-select-guide");
    player.goOn();
    for (int step = 1; step <= 3; ++step) {
        game.tap(windowSize().centre());
        game.shoot(fmt::format("pilot-select-guide-{}", step));
    }
    player.goOn();
    game.shoot("shop-guide");
}

void shootLevelSelect(PhotoShoot& game) {
    game.open(ZVSelLvLayer::scene());
    game.wait(0.2f);
    game.shoot("level-select");
    Navigator(game).chooseLevel(10);
    game.wait(0.2f);
    game.shoot("level-select-replay");
}

void shootPilotSelect(PhotoShoot& game) {
    Navigator player(game);
    game.open(ZVSelHeroLayer::scene());
    game.shoot("pilot-select");
    player.upgradePilot();
    game.wait(0.15f);
    game.shoot("pilot-select-upgrade");
    game.wait(1);
    for (int pilot = 2; pilot <= kPilotCount; ++pilot) {
        game.tapPicture(fmt::format("ui_selHero_name{}_h.png", pilot));
        game.wait(0.2f);
        game.shoot(fmt::format("pilot-select-unlock-{}", pilot));
        game.tapPicture("ui_selHero_unlock.png");
        // Skipped for a pilot whose unlocking brings up no dialog. The name carries no pilot
        // number, so savingInto uses one file for all of these.
        if (find<alertLayer>()) {
            game.shoot("pilot-select-purchase");
            game.tapPicture("ui_selHero_button_close.png");
        }
        player.choosePilot(pilot);
        game.shoot(fmt::format("pilot-select-pilot-{}", pilot));
    }
    // Upgrades the pilot that the loop above chose last, and stops at the first upgrade that is
    // refused.
    while (player.upgradePilot())
        game.wait(1);
    game.shoot("pilot-select-top-level");
}

void shootShop(PhotoShoot& game) {
    Navigator player(game);
    game.open(ZVShop::scene());
    game.shoot("shop");
    game.tap(player.scrollToRow(6));
    game.wait(0.2f);
    game.shoot("shop-purchase");
    game.tapPicture("ui_selProp_button_close.png");
    game.shoot("shop-middle-of-list");
    // A row goes by its buyKind, so the table's last entry finds the end of the list however many
    // items there are.
    player.scrollToRow(ShopItemTable.back().buyKind);
    game.shoot("shop-end-of-list");
}

void shootMidCampaign(const HarnessSetup& setup, const Camera& camera) {
    PhotoShoot game(setup, camera,
                    seasonedPlayer({{"coinNum", "368450"},
                                    {"unlocklv", "27"},
                                    {"hero1lv", "3"},
                                    {"missilecount", "2"},
                                    {"friendplanecount", "14"},
                                    {"lifecount", "1"},
                                    {"revivecount", "97"}}));
    shootLevelSelect(game);
    shootPilotSelect(game);
    shootShop(game);

    // Set only now, so that the pictures above come before these defeats. The route through the
    // pilots left the last one chosen, which is why pilot 1 is put back before the screen opens.
    userData().lossCount = 3;
    userData().saveSelHero(1);
    game.open(ZVSelHeroLayer::scene());
    game.shoot("pilot-select-after-defeats");
    Navigator(game).goOn();
    game.shoot("shop-after-defeats");
}

} // namespace

// The lambda owns its copy of the folder, so the camera may outlive the caller's path. With the
// folder "out", the name "shop" gives out/shop.png. The harness must be one that draws, or
// saveScreenshot throws.
Camera savingInto(std::filesystem::path folder) {
    return [folder = std::move(folder)](Harness& game, std::string_view name) {
        game.saveScreenshot(folder / fmt::format("{}.png", name));
    };
}

void shootAllScreens(const HarnessSetup& setup, const Camera& camera) {
    shootOpening(setup, camera);
    shootSpareDialogs(setup, camera);
    shootFirstVisits(setup, camera);
    shootMidCampaign(setup, camera);
    shootBattleScreens(setup, camera);
    shootOnlineScreens(setup, camera);
}

} // namespace cirrus::playtest
