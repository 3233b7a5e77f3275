/*
 * Lets the player inspect, choose and improve pilots. A large panel shows one pilot at a time, and
 * a card for each stands below it. The portraits, names and upgrade buttons of all pilots exist
 * from the start and are only scaled or hidden. The order in init matters: the board carries the
 * panel, the panel carries the portraits, the locks tint portraits that are already there, and the
 * upgrade buttons read what a lock may just have stored. After a choice or an upgrade the figures
 * are read from the store again.
 */
#include "Classes/screens/ZVSelHeroLayer.h"

#include "Classes/battle/pilot/HeroDataTable.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/ZVTools.h"
#include "Classes/screens/MenuMusic.h"
#include "Classes/screens/PilotPrices.h"

namespace cirrus {
namespace {

constexpr int kAttributeCount = 5;
constexpr int kStarsPerRow = 5;
constexpr float kGrowSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.1f;

using Attributes = std::array<int, kAttributeCount>;

/// As the panel shows them, which flatters the last two pilots. All are 0 beyond the top level.
Attributes shownAttributes(int pilot, int level) {
    // Added to what HeroDataTable gives: an attack of 5 is shown as 11 for pilot 3 and as 17 for
    // pilot 4.
    constexpr std::array<int, kPilotCount> kLifeBonus{0, 0, 0, 12};
    constexpr std::array<int, kPilotCount> kAttackBonus{0, 0, 6, 12};
    // heroInfoDisplayChange also asks for the level after the current one. At the top that is one
    // too many, and it is stopped here before it reaches HeroDataTable.
    if (level > kTopUpgradeLevel)
        return {};
    const HeroDataStruct stats = HeroDataTable(pilot, level);
    return {static_cast<int>(stats.maxLife) + kLifeBonus[pilot - 1], stats.attack + kAttackBonus[pilot - 1],
            stats.bombNum, stats.friendPlaneNum, stats.attribute5};
}

/// Stands a portrait near the bottom of a panel or a card, by its unscaled width from the right edge.
Sprite* addPortrait(Node& parent, int pilot, int z = 0) {
    Sprite* portrait = parent.add(Sprite::fromFrame(fmt::format("ui_selHero_hero_{}.png", pilot)), z);
    portrait->setAnchor({0, 0});
    // The gap at the bottom grows with the window: 3 at a window height of 480, 6 at 960.
    portrait->setPosition({parent.width() - portrait->width(), 3 * windowSize().height / 480});
    return portrait;
}

} // namespace

void ZVSelHeroLayer::init() {
    // Must come before the loop below, which would otherwise put a lock on pilot 1, for whom there
    // is no unlock rule.
    if (!stored::pilotUnlocked(1).isSet())
        stored::pilotUnlocked(1).save(1);
    if (!stored::pilotGuideShown.isSet()) {
        teachStep = 1;
        addGuide(1);
    }
    addGuideAfterDefeats(ZVTeachLayer::kPilotDefeatStep);

    const int chosen = userData().getSelHero();
    addMainBoard("ui_selHero_title.png");
    addPanel();
    for (int pilot = 1; pilot <= kPilotCount; ++pilot) {
        addToPanel(pilot, pilot == chosen);
        // The lock is added after the card and at the same position, so that it covers the card.
        const Menu& card = addCard(pilot);
        if (!stored::pilotUnlocked(pilot).isSet())
            addLock(pilot, card.position());
    }
    // Follows the locks, because addLock can give a pilot away and these buttons check the store
    // for who is unlocked.
    createHeroUpdateLv_Menu(chosen);
    heroInfoDisplayChange(chosen);

    addBackAndEnter(kSceneTagSelLv, kSceneTagShop);
    if (!stored::pilotTaught.isSet()) {
        stored::pilotTaught.save(1);
        // This guide runs on teachStep and not on the touch counter of BoardScreen, so
        // addBackAndEnter has just enabled the buttons. They can only be switched off after it.
        buttonMenu->setEnabled(false);
    }

    userData().PlayMusic(kMenuMusic);
    targetTouches(0, Claimed::Swallowed);
    setTouchEnabled(true);
}

void ZVSelHeroLayer::addPanel() {
    heroSelBg = addPicture(*mainBoard, "ui_selHero_hero_selbg.png", mainBoard->size().at(0.5f, 0.57f));
    const float middle = 0.5f * heroSelBg->height();
    Sprite* glow = heroSelBg->add(Sprite::fromFrame("ui_selHero_heroBg.png"));
    glow->setPosition({0.55f * glow->width(), middle});
    // Holds the star bursts of the upgrades. A batch draws from a single texture, so this has to
    // be the sheet with the star frame. At 10 it lies over the stars, which are at 9.
    effectBatchNode = heroSelBg->add(SpriteBatch::fromFile("ui_selHero.pvr.ccz"), 10);
    Sprite* captions = heroSelBg->add(Sprite::fromFrame("ui_selHero_heroAttribute_bg.png"), 9);
    captions->setPosition({0.7f * captions->width(), middle});

    createHeroAttributeNum(*captions);
    // One more than the top level, since level 0 already shows a star.
    createHeroLvStar(kTopUpgradeLevel + 1);
    addUpgradeCost();
}

void ZVSelHeroLayer::createHeroAttributeNum(const Node& attributeBg) {
    for (int row = 0; row < kAttributeCount; ++row) {
        // Made without a place at first, because its own height sets the spacing: row 2 lies 2.2
        // digit heights below row 0.
        numLabel* current = addNumber(*heroSelBg, kCoinDigits, 0, {});
        const Vec2 drop{0, 1.1f * row * current->getNumContentSize().height};
        const auto column = [&](float widths) {
            return attributeBg.position() + attributeBg.size().at(widths, 0.4f) - drop;
        };
        current->setPos(column(0.5f));
        // The three arrays grow together, so that one index means the same attribute in each of
        // them.
        attributeNumArray.push_back(current);
        updateArrowArray.push_back(addPicture(*heroSelBg, "ui_selHero_updateArrow.png", column(1.1f)));
        attributeNextNumArray.push_back(addNumber(*heroSelBg, kCoinDigits, 0, column(1.3f)));
    }
}

void ZVSelHeroLayer::createHeroLvStar(int count) {
    for (int slot = 0; slot < count; ++slot) {
        // Slot 7 gives row 1 and column 2, and so stands 3 star widths across and half a star
        // height up. Row 0 is at 1.5 heights; a third row would fall below the panel's edge.
        const auto [row, column] = std::div(slot, kStarsPerRow);
        Sprite* empty = heroSelBg->add(Sprite::fromFrame("ui_selHero_nstar.png"));
        empty->setPosition(empty->size().at(1 + column, 1.5f - row));
        lvStarArray.push_back(addPicture(*heroSelBg, "ui_selHero_star.png", empty->position(), 9));
    }
}

void ZVSelHeroLayer::addUpgradeCost() {
    constexpr int kOverPortrait = 3;
    Sprite* coin = heroSelBg->add(Sprite::fromFrame("ui_selHero_coin_small.png"), kOverPortrait);
    coin->setPosition({0.5f * heroSelBg->width(), coin->height()});
    updateCoinLabel =
        addNumber(*heroSelBg, kCoinDigits, 0, coin->position() + coin->size().at(0.5f, 0), kOverPortrait);
}

void ZVSelHeroLayer::addToPanel(int pilot, bool isChosen) {
    heroPortraitArray[pilot] = addPortrait(*heroSelBg, pilot, 2);
    // At scale 0 a portrait is there but unseen, ready for bringForward to grow it.
    heroPortraitArray[pilot]->setScale(isChosen ? 1 : 0);
    Sprite* name = heroNameArray[pilot] =
        heroSelBg->add(Sprite::fromFrame(fmt::format("ui_selHero_name{}.png", pilot)));
    name->setPosition(heroSelBg->size().at(0, 1) + name->size().at(0.7f, -0.7f));
    name->setVisible(isChosen);
}

const Menu& ZVSelHeroLayer::addCard(int pilot) {
    const Ref<Sprite> card = Sprite::fromFrame("ui_selHero_hero_bg.png");
    Sprite* name = card->add(Sprite::fromFrame(fmt::format("ui_selHero_name{}_h.png", pilot)));
    name->setPosition({name->width(), 0.5f * card->height()});
    Sprite* portrait = heroIconArray[pilot] = addPortrait(*card, pilot);
    // Fits the portrait to the card's height. addPortrait has already placed it by its unscaled
    // width, so this has to come afterwards.
    portrait->setScale(card->height() / portrait->height());

    // Two cards to a row: pilot 3 gives row 1 and column 0, which is 0.55 card widths left of the
    // middle and 1.05 card heights below the first row.
    const auto [row, column] = std::div(pilot - 1, 2);
    Menu* menu = addMenu(*mainBoard, {make<MenuItem>(card, [this, pilot] { SelHeroCallBack(pilot); })});
    menu->setPosition(mainBoard->size().at(0.5f, 0.3f) +
                      card->size().at(1.1f * column - 0.55f, -1.05f * row));
    menu->setEnabled(!isGuiding());
    return *menu;
}

void ZVSelHeroLayer::createHeroUpdateLv_Menu(int chosen) {
    for (int pilot = 1; pilot <= kPilotCount; ++pilot) {
        const Ref<MenuItem> upgrade = button("ui_selHero_button_bg2.png", "ui_selHero_update.png",
                                             [this, pilot] { heroUpdateCallBack(pilot); });
        Menu* menu = upgradeMenuArray[pilot] = addMenu(*heroSelBg, {upgrade}, 3);
        menu->setAnchor({0, 0}); // to grow and shrink about its button
        menu->setPosition(heroSelBg->size().at(1, 0) + upgrade->size().at(-0.5f, 0.6f));
        menu->setScale(pilot == chosen ? 1 : 0);
        menu->setEnabled(!isGuiding());
        // Comes after the general setEnabled above, which would otherwise switch on the button of
        // a locked or fully upgraded pilot.
        if (!stored::pilotUnlocked(pilot).isSet() || stored::pilotLevel(pilot).read() == kTopUpgradeLevel)
            allowUpgrades(pilot, false);
    }
}

void ZVSelHeroLayer::SelHeroCallBack(int pilot) {
    // Makes the choice last beyond this screen. A press on a lock goes to SelUnlockHeroCallBack
    // instead, which saves no choice.
    userData().saveSelHero(pilot);
    heroInfoDisplayChange(pilot);
    bringForward(pilot);
}

void ZVSelHeroLayer::heroInfoDisplayChange(int pilot) {
    const int level = stored::pilotLevel(pilot).read();
    // Level 0 shows one star and the top level shows them all.
    displayChange(level + 1, lvStarArray);

    const Attributes current = shownAttributes(pilot, level);
    const Attributes next = shownAttributes(pilot, level + 1);
    for (int i = 0; i < kAttributeCount; ++i) {
        attributeNumArray[i]->setNum(current[i]);
        attributeNextNumArray[i]->setNum(next[i]);
        updateArrowArray[i]->setVisible(level == kTopUpgradeLevel || current[i] != next[i]);
    }
    updateCoinLabel->setNum(HeroUpgradeCostTable[level]);
    // Read from the store, so the label is right whether or not coins were just spent.
    coinNumLabel->setNum(stored::coins.read());
}

void ZVSelHeroLayer::bringForward(int pilot) {
    for (int other = 1; other <= kPilotCount; ++other) {
        // One pilot grows while all others shrink, so it does not matter which one was shown
        // before.
        const bool isShown = other == pilot;
        heroNameArray[other]->setVisible(isShown);
        for (Node* node : std::initializer_list<Node*>{heroPortraitArray[other], upgradeMenuArray[other]}) {
            node->stopActions(); // growing takes longer than shrinking, and would have the last word
            node->run(isShown ? act::scaleTo(kGrowSeconds, 1) : act::scaleTo(kShrinkSeconds, 0));
        }
    }
}

void ZVSelHeroLayer::tintPortraits(int pilot, Color tint) {
    heroPortraitArray[pilot]->setColor(tint);
    heroIconArray[pilot]->setColor(tint);
}

void ZVSelHeroLayer::allowUpgrades(int pilot, bool isOn) {
    upgradeMenuArray[pilot]->setEnabled(isOn);
    upgradeMenuArray[pilot]->setColor(isOn ? kWhite : kDisabledGrey);
}

bool ZVSelHeroLayer::touchBegan(const Touch&) {
    if (!isGuiding())
        return true;
    removeGuide();
    addGuide(teachStep++);
    if (!isGuiding()) {
        buttonMenu->setEnabled(true);
        // Stored only when the guide has ended, so one that is broken off begins again on the next
        // visit.
        stored::pilotGuideShown.save(1);
    }
    return true;
}

void ZVSelHeroLayer::ButtonCallBack(kSceneTag target) {
    // This button clears the defeats on the way to level select, so the advice waits for three new
    // ones. Going to the shop keeps the count.
    if (target == kSceneTagSelLv)
        userData().lossCount = 0;
    changeSceneByTag(target);
}

} // namespace cirrus
