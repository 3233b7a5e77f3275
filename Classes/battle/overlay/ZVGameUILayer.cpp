/*
 * Draws the battle's controls over the field and turns presses into actions on the pilot, the
 * bullets and the battle's pause state. Bombs and escorts come from the saved store and from an
 * allowance that the chosen pilot brings to this battle, and the counts on the buttons are redrawn
 * after each purchase from either. Dialogs, the boss's life bar and talk boards are children found
 * again by tag, so closing one needs no pointer to it. The game and pilot must be registered
 * before the score or life line is updated.
 */
#include "Classes/battle/overlay/ZVGameUILayer.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/overlay/ZVPauseLayer.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVChangeScenes.h"
#include "Classes/foundation/ZVProgressTo.h"
#include "Classes/foundation/ZVTeachLayer.h"
#include "Classes/foundation/ZVTools.h"

namespace cirrus {
namespace {

constexpr float kCoolDownSeconds = 5;
constexpr float kReadingSeconds = 1.2f;
constexpr int kLifeGain = 5;

constexpr int kTagCross = 123;    // on a counted button's icon
constexpr int kTagTalkMenu = 100; // on a talk board

constexpr Color kBossLifeFrameColor{100, 100, 200};
constexpr Color kBossLifeFillColor{0, 255, 0};

/// A button of the column at the left edge, and the number on it.
struct CountedButton {
    Ref<MenuItem> item;
    numLabel* count;
};

/// Rows count upwards from the middle one.
CountedButton countedButton(std::string_view iconFrame, int row, std::function<void()> onPress) {
    const Ref<Sprite> icon = Sprite::fromFrame(iconFrame);
    SetSpriteScale(1.1f, *icon);
    Sprite* cross = addPicture(*icon, "num3_x.png", {5, 0.2f * icon->height()}, 0, kTagCross);
    cross->setAnchor({0, 0.5f});
    // The cross is anchored at its left end, so adding its width puts the number right behind it.
    // It reads 0 until `refreshCounts` runs.
    numLabel* count = addNumber(*icon, "num3_", 0, cross->position() + cross->size().at(1, 0));

    auto item = make<MenuItem>(icon, std::move(onPress));
    // Rows are 1.1 icon heights apart around a line at a fifth of the window's height: row 1
    // stands above it, row -1 below.
    item->setPosition(windowSize().at(0, 0.2f) + icon->size().at(0.7f, 1.1f * static_cast<float>(row)));
    return {std::move(item), count};
}

/// Takes one from the store or, once that is empty, from the allowance. Tells whether there was one.
bool spendOne(const StoredInt& stock, int& allowance) {
    const int inStore = stock.read();
    // Refuses when both are empty, and then changes neither. With 3 in store and an allowance of
    // 2, the store falls to 2 and the allowance is kept for later.
    if (inStore == 0 && allowance == 0)
        return false;
    if (inStore == 0)
        --allowance;
    stock.add(-1);
    return true;
}

void MissileCDTimeCallBack(Node& ring) {
    // The ring must hang on a `MenuItem`, as `coolDown` arranges, for the cast to hold. The parent
    // is looked up before the ring is removed, because a removed ring has none.
    static_cast<MenuItem*>(ring.parent())->setEnabled(true);
    ring.removeFromParent();
}

/// Switches a button off until a ring on it has run down.
void coolDown(MenuItem& item) {
    item.setEnabled(false);
    auto* ring = item.addAt(make<ProgressTimer>(assets().frame("ui_game_CDTime.png")), item.size().centre());
    ring->setReversed(true);
    // The ring carries the timer itself, and its end is what switches the button on again.
    ring->run(ZVProgressTo::create(kCoolDownSeconds, ProgressTimer::kFull, MissileCDTimeCallBack));
}

ColorLayer* addBar(Node& parent, Color color, Vec2 position, int tag = Node::kNoTag) {
    const Size window = windowSize();
    const Size size{0.5f * window.width, 0.02f * window.height};
    ColorLayer* bar = parent.addAt(make<ColorLayer>(color, kOpaque, size), position, 0, tag);
    // Anchored at the lower left corner, so that a fill of the same size placed at {0, 0} covers
    // its frame exactly.
    bar->setAnchor({0, 0});
    return bar;
}

void SetTeachButtonEnableTrue(Node& menu) {
    // Must run on a `Menu`, as the cast takes that for granted. `CreateTalkBoard` runs it on its
    // own.
    logLine("SetTeachButtonEnableTrue");
    static_cast<Menu&>(menu).setEnabled(true);
}

} // namespace

bool ZVGameUILayer::init() {
    // Loaded first, since the title bar, the badges and the buttons look up frames by name.
    assets().loadAtlas("ui_game.plist");
    assets().loadAtlas("ui_num.plist");
    uiBatch = add(SpriteBatch::fromFile("ui_game.pvr.ccz"));

    // The allowances depend on the pilot and on her stored level. They are copied into this layer,
    // so using them up leaves the pilot's table as it was.
    const int pilot = userData().getSelHero();
    const HeroDataStruct stats = HeroDataTable(pilot, stored::pilotLevel(pilot).read());
    extraFriendPlaneNum = stats.friendPlaneNum;
    extraBombNum = stats.bombNum;

    const Sprite& titleBar = addTitleBar();
    addChargeIndicators(titleBar);
    addButtons(titleBar);
    // Has to follow `addButtons`, which makes the three labels that it writes to.
    refreshCounts();
    return true;
}

const Sprite& ZVGameUILayer::addTitleBar() {
    Sprite& bar = *addPicture(*this, "ui_game_titlebg.png", windowSize().at(0, 1));
    bar.setAnchor({0, 1});
    bar.setScaleX(windowSize().width / bar.width());

    lifeLine = addPicture(bar, "ui_game_lifeline.png", {81, 32});
    // Anchored at its left end, so that `SetLifeLine` shortens it from the right.
    lifeLine->setAnchor({0, 0});
    coinLabel = addNumber(bar, "num2_", 0, {0.65f * bar.width(), 42});
    return bar;
}

void ZVGameUILayer::addChargeIndicators(const Sprite& titleBar) {
    const auto indicate = [&](const StoredInt& charges, std::string_view frame, float slot) {
        // A charge the player does not hold gets no badge.
        if (!charges.isSet())
            return;
        Sprite* badge = uiBatch->add(Sprite::fromFrame(frame));
        // The slot is fixed, not the next free one: the magnet's badge is centred 1.5 of its
        // widths from the left edge even when slot 0 is empty.
        badge->setPosition({(slot + 0.5f) * badge->width(), titleBar.y() - 1.4f * titleBar.height()});
    };
    indicate(stored::doubleCoinCharges, "ui_game_doublecoin.png", 0);
    indicate(stored::magnetCharges, "ui_game_magnet.png", 1);
    indicate(stored::shieldCharges, "ui_game_protect.png", 2);
}

void ZVGameUILayer::addButtons(const Sprite& titleBar) {
    const Ref<MenuItem> pause = button("ui_game_button_pause.png", [this] { PauseButtonCallBack(); });
    pause->setPosition(
        {windowSize().width - 0.65f * pause->width(), titleBar.y() - 0.5f * titleBar.height() - 45});
    // The tutorial leads the player by its own steps, during which this button does not respond.
    pause->setEnabled(!userData().isTutorial());
    pauseButton = &pause->picture();

    const auto escort = countedButton("ui_game_friend_icon.png", -1, [this] { FriendPlaneButtonCallBack(); });
    // A plain pointer, kept for later calls. The item lives on in the menu made at the end, after
    // the local references are gone.
    friendPlaneButton = escort.item.get();
    friendPlaneNumLabel = escort.count;

    const auto bomb = countedButton("ui_game_boom_icon.png", 0, [this] { MissileButtonCallBack(); });
    missileButton = bomb.item.get();
    missileNumLabel = bomb.count;

    const auto life = countedButton("ui_game_life_icon.png", 1, [this] { AddLifeCallBack(); });
    lifeButton = life.item.get();
    lifeNumLabel = life.count;
    lifeButton->setEnabled(false); // the pilot spends her stored lives by herself

    gameUIMenu = addMenu(*this, {escort.item, pause, bomb.item, life.item});
}

void ZVGameUILayer::SetGameScore() {
    // Despite the method's name, this is the battle's coin count.
    coinLabel->setNum(registry().game->GetCoin());
}

void ZVGameUILayer::SetLifeLine() {
    const ZVBaseHero& hero = *registry().hero;
    // The scale is the share of life that is left, so the pilot's full life must not be zero.
    lifeLine->setScaleX(hero.life() / hero.fullLife());
}

void ZVGameUILayer::refreshCounts() {
    // Escorts and bombs show store and allowance as one number, while lives have no allowance.
    friendPlaneNumLabel->setNum(cappedSum(stored::escortCalls.read(), extraFriendPlaneNum));
    missileNumLabel->setNum(cappedSum(stored::bombs.read(), extraBombNum));
    lifeNumLabel->setNum(stored::lives.read());
}

void ZVGameUILayer::MissileButtonCallBack() {
    if (!spendOne(stored::bombs, extraBombNum)) {
        // With nothing left to fire, the press brings up the pause screen and no cooldown starts.
        PauseButtonCallBack();
        return;
    }
    // Redrawn after `spendOne` has changed the store or allowance, or the button would still show
    // the old number.
    refreshCounts();
    registry().bulletControl->CreateMissile();
    coolDown(*missileButton);
}

void ZVGameUILayer::FriendPlaneButtonCallBack() {
    if (!spendOne(stored::escortCalls, extraFriendPlaneNum)) {
        PauseButtonCallBack();
        return;
    }
    refreshCounts();
    // Unlike a bomb, an escort starts no cooldown, as the button is hidden instead.
    TeachLvFriendPlaneButtonCallBack();
}

void ZVGameUILayer::TeachLvFriendPlaneButtonCallBack() {
    // Nothing is paid in this method. The button's own callback spends an escort before it comes
    // here, so a direct call gives one for free.
    friendPlaneButton->setVisible(false);
    registry().hero->CreateFriendPlane();
}

void ZVGameUILayer::AddLifeCallBack() {
    if (!stored::lives.isSet())
        return;
    // The life is paid for before the pilot gains from it. An empty store has already returned
    // above, with no effect on her.
    stored::lives.add(-1);
    refreshCounts();
    registry().hero->ChangeLife(kLifeGain);
    coolDown(*lifeButton);
}

void ZVGameUILayer::PauseButtonCallBack() {
    // The tag is how `closeDialogs` and `createReviveLayer` find this screen to take it down.
    add(ZVPauseLayer::CreatePauseLayer(), 0, kTagPauseLayer);
    registry().GamePause();
}

void ZVGameUILayer::closeDialogs() {
    // With neither dialog open this must not reach `GameContinue`, or a battle paused for another
    // reason would start again.
    if (!childByTag(kTagPauseLayer) && !childByTag(kTagReviveLayer))
        return;
    registry().GameContinue();
    removeChildByTag(kTagPauseLayer);
    removeChildByTag(kTagReviveLayer);
}

ColorLayer* ZVGameUILayer::CreateBossLifeLine() {
    ColorLayer* frame = addBar(*this, kBossLifeFrameColor, windowSize().at(0.25f, 0.8f), kTagBossLifeLine);
    // The fill is a child of the frame and is what the caller gets. The tag is on the frame, so
    // `DelBossLifeLine` removes both together.
    return addBar(*frame, kBossLifeFillColor, {0, 0});
}

void ZVGameUILayer::DelBossLifeLine() {
    removeChildByTag(kTagBossLifeLine);
}

void ZVGameUILayer::CreateTalkBoard(int step, std::function<void()> onTap) {
    Layer* board = add(make<Layer>(), kDialogZ, kTagTalkBoard);
    board->add(ZVTeachLayer::create(ZVTeachLayer::kTeachBattle, step), kDialogZ);

    const Ref<MenuItem> wholeWindow = button("ui_game_null_image.png", std::move(onTap));
    // The button is stretched over the whole window, so a tap anywhere answers the talk board.
    wholeWindow->setSize(windowSize());
    Menu* menu = board->addAt(make<Menu>(Menu::Items{wholeWindow}), windowSize().centre(), 0, kTagTalkMenu);
    // Taps are held off for 1.2 seconds, so that a tap meant for the battle does not dismiss the
    // text unread. The action then enables the menu it runs on.
    menu->setEnabled(false);
    menu->run(act::sequence(act::delay(kReadingSeconds), act::call(SetTeachButtonEnableTrue)));
}

void ZVGameUILayer::DelTalkBoard() {
    removeChildByTag(kTagTalkBoard);
}

void ZVGameUILayer::TestMissionEndCallBack() {
    // Saved before the scene changes, so that level select already finds the tutorial done.
    stored::tutorialDone.save(1);
    changeSceneByTag(kSceneTagSelLv);
}

} // namespace cirrus
