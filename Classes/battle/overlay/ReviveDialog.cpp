// The overlay's revive dialog.

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/alertLayer.h"

namespace cirrus {
namespace {

constexpr std::uint8_t kCoverOpacity = 100;
constexpr float kOpeningSeconds = 0.3f;
constexpr float kDigitShrinkSeconds = 0.5f;

void addReviveCount(Node& board, int revives) {
    const Sprite* icon = addPicture(board, "ui_game_Icon_reveive.png", board.size().at(0.4f, 0.6f));
    Sprite* cross = addPicture(board, "num2_x.png", icon->position() + icon->size().at(0.5f, 0));
    cross->setAnchor({0, 0.5f});
    addNumber(*cross, "num2_", revives, cross->size().at(1, 0.5f));
}

} // namespace

void ZVGameUILayer::createReviveLayer() {
    // The player may have paused while the pilot was going down. What follows takes that screen's place.
    removeChildByTag(kTagPauseLayer);
    // The battle stands still from here until `ReviveButtonCallBack` continues it or the game is
    // lost.
    registry().GamePause();

    const int revives = stored::revives.read();
    // With no revive in store there is nothing to offer, so the battle is lost at once and no
    // dialog is built.
    if (revives == 0) {
        ReviveBackCallBack();
        return;
    }

    EatTouchLayer* dialog = add(EatTouchLayer::CreateLayer(), kDialogZ, kTagReviveLayer);
    addDimmer(*dialog, kCoverOpacity, 0);
    Sprite& board = *addPicture(*dialog, "ui_game_alert_bg.png", windowSize().centre());

    constexpr std::string_view kReviveFrame = "ui_game_freeRevive.png";
    const Ref<MenuItem> revive = button(kReviveFrame, kReviveFrame, [this] { ReviveButtonCallBack(); });
    revive->setPosition({0.5f * board.width(), 0.6f * revive->height()});
    // Closing the dialog counts as declining, and leads to the same loss as an empty store.
    addMenu<EatTouchMenu>(
        board, {revive, closeButton(board, "ui_game_button_close.png", [this] { ReviveBackCallBack(); })});
    addReviveCount(board, revives);

    // The board has to start at nothing, or the action below would have no growth to show.
    board.setScale(0);
    board.run(act::scaleTo(kOpeningSeconds, 1));
}

void ZVGameUILayer::ReviveButtonCallBack() {
    // The store is read again at the press, so a revive is never granted on the strength of the
    // number drawn earlier.
    if (!stored::revives.isSet()) {
        ReviveBackCallBack();
        return;
    }
    removeChildByTag(kTagReviveLayer);

    GameControl& battle = registry();
    // The pilot is brought back before the battle moves on. The revive is then paid for, and the
    // enemy bullets left from before her fall are cleared.
    battle.hero->HeroRevive();
    battle.GameContinue();
    stored::revives.add(-1);
    battle.bulletControl->clearEnemyBullets();
}

void ZVGameUILayer::ReviveBackCallBack() {
    // The tag may find no dialog here, as when `createReviveLayer` gives up before building one.
    removeChildByTag(kTagReviveLayer);
    registry().game->GameLose();
}

void ZVGameUILayer::ReviveLayerLoop() {
    Node* dialog = childByTag(kTagReviveLayer);
    // Two ways to end: the dialog has gone because the player chose, and the loop just stops, or
    // the countdown has run out, and that counts as declining.
    if (!dialog || reviveCountdown < 0) {
        unschedule<&ZVGameUILayer::ReviveLayerLoop>();
        if (dialog)
            ReviveBackCallBack();
        return;
    }
    // The last digit goes first, so that two never overlap under the same tag.
    dialog->removeChildByTag(kTagReviveDigit);
    // The value drawn is the one before the decrement. From 2, the calls show 2, 1 and 0, and the
    // fourth finds -1 and gives up.
    Sprite* digit = addPicture(*dialog, fmt::format("num_{}.png", reviveCountdown--),
                               windowSize().at(0.5f, 0.6f), 0, kTagReviveDigit);
    digit->setScale(2);
    digit->run(act::scaleTo(kDigitShrinkSeconds, 1));
}

} // namespace cirrus
