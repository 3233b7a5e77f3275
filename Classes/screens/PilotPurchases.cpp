// What coins buy at pilot select: upgrades and unlocks.

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/ZVTools.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/screens/PilotPrices.h"
#include "Classes/screens/ZVSelHeroLayer.h"

namespace cirrus {
namespace {

constexpr int kStarsInBurst = 20;
constexpr Color kLastPilotShade{50, 50, 50};
constexpr int kUnlockAlertZ = 1000;

Ref<Sprite> veilWithPrice(int price) {
    Ref<Sprite> veil = plateWith("ui_selHero_mask.png", Sprite::fromFrame("ui_selHero_lock.png"));
    Sprite* coin = veil->add(Sprite::fromFrame("ui_selHero_coin_small.png"));
    coin->setPosition({0.75f * veil->width(), 0.5f * coin->height()});
    // The number's right end is anchored at the coin's left edge, so a longer price grows away
    // from the coin.
    addNumber(*veil, kCoinDigits, price, coin->position() - coin->size().at(0.5f, 0))->setAnchPos({1, 0.5f});
    return veil;
}

} // namespace

void ZVSelHeroLayer::heroUpdateCallBack(int pilot) {
    const SaveTogether event;
    const StoredInt level = stored::pilotLevel(pilot);
    // The payment is tested last because it takes the coins as it succeeds; a locked pilot or one
    // at the top level has to fail before it. Level 0 pays the first entry of the table, 1000.
    if (stored::pilotUnlocked(pilot).isSet() && level.read() < kTopUpgradeLevel &&
        pay(HeroUpgradeCostTable[level.read()])) {
        const int reached = level.add(1);
        allowUpgrades(pilot, reached < kTopUpgradeLevel);
        // Level 0 already shows one star, so the level reached is also the slot of the star just
        // won: level 1 bursts at slot 1, the second star.
        createHeroUPStarEffect(reached);
    }
    heroInfoDisplayChange(pilot);
    logLine("hero{}UpdateCallBack", pilot);
}

void ZVSelHeroLayer::createHeroUPStarEffect(int slot) {
    CreateSpecialEffect("ui_selHero_star.png", *effectBatchNode, kStarsInBurst, lvStarArray[slot]->position(),
                        &Node::removeFromParent);
    userData().PlayEffect("get_item.mp3");
}

// Pilot 1 must not come here, since the rules begin with pilot 2 and are indexed by the pilot
// minus 2. The pilot's portraits on the panel and on the card must exist already, because they are
// tinted.
void ZVSelHeroLayer::addLock(int pilot, Vec2 cardPosition) {
    const HeroUnlockRule rule = unlockRuleOf(pilot);
    tintPortraits(pilot, pilot == kPilotCount ? kLastPilotShade : kBlack);

    const auto veil =
        make<MenuItem>(veilWithPrice(rule.price), [this, pilot] { SelUnlockHeroCallBack(pilot); });
    Menu* lock = lockMenuArray[pilot] = mainBoard->addAt(make<Menu>(Menu::Items{veil}), cardPosition);

    // A lock that is blinking away must not sell a pilot whom the player already has.
    const bool isFree = stored::unlockedLevel.read() == rule.freeAtLevel;
    lock->setEnabled(!isGuiding() && !isFree);
    if (isFree) {
        // Saved before the blinking starts, so leaving the screen early does not lose the pilot.
        // The upgrade buttons are made later in init and find the pilot unlocked.
        stored::pilotUnlocked(pilot).save(1);
        lock->run(act::sequence(act::delay(0.2f), act::blink(1, 5),
                                act::call([this, pilot] { HeroUnlockEffectCallBack(pilot); })));
    }
}

void ZVSelHeroLayer::HeroUnlockEffectCallBack(int pilot) {
    // The slot is emptied first, so no pointer to the removed lock stays behind.
    std::exchange(lockMenuArray[pilot], nullptr)->removeFromParent();
    tintPortraits(pilot, kWhite);
}

// Shows a locked pilot on the panel without saving the choice, unlike SelHeroCallBack.
void ZVSelHeroLayer::SelUnlockHeroCallBack(int pilot) {
    heroInfoDisplayChange(pilot);
    displayChange(1, lvStarArray);
    bringForward(pilot);
    CreateBuyHero4Alert(pilot);
}

void ZVSelHeroLayer::CreateBuyHero4Alert(int pilot) {
    removeChildByTag(kTagUnlockAlert); // two fingers can be on two locks
    Node& dialog = *add(EatTouchLayer::CreateLayer(), kUnlockAlertZ, kTagUnlockAlert);
    addDimmer(dialog, kLightCover, -1);
    Sprite& board = *addPicture(dialog, "ui_selHero_alert_bg.png", windowSize().centre());
    const TextStyle boxed{dialogFontSize(), TextAlign::Left, {0.8f * board.width(), 0.6f * board.height()}};
    addQuestion(board, make<Label>(unlockRuleOf(pilot).offer, boxed),
                button("ui_selHero_button_bg1.png", "ui_selHero_unlock.png",
                       [this, pilot] { UnlockHeroEnterCallBack(pilot); }),
                closeButton(board, "ui_selHero_button_close.png", [this] { UnLockAlertCancelCallBack(); }));
}

void ZVSelHeroLayer::UnlockHeroEnterCallBack(int pilot) {
    removeChildByTag(kTagUnlockAlert);
    const HeroUnlockRule rule = unlockRuleOf(pilot);
    const SaveTogether event;
    // A failed payment returns before anything is unlocked: the lock stays on the card, and the
    // pilot stays on the panel.
    if (!pay(rule.price)) {
        logLine("金币不足");
        return;
    }
    stored::pilotUnlocked(pilot).save(1);
    HeroUnlockEffectCallBack(pilot);
    allowUpgrades(pilot, true);
    // Pilots 2 and 3 get a message whose closing leads back to pilot 1. Pilot 4 gets none and
    // stays on the panel.
    if (rule.confirmsPurchase)
        confirmPurchase([this] { closeAlertButton_CallBack(); });
}

void ZVSelHeroLayer::UnLockAlertCancelCallBack() {
    removeChildByTag(kTagUnlockAlert);
    // The panel still shows a locked pilot, so the choice falls back to pilot 1, who is never
    // locked. This replaces the choice that was saved before.
    SelHeroCallBack(1);
}

void ZVSelHeroLayer::closeAlertButton_CallBack() {
    removeChildByTag(kTagMessageAlert);
    SelHeroCallBack(1);
}

} // namespace cirrus
