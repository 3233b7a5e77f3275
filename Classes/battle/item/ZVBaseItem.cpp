/*
 * Makes the items that the pilot can pick up, and moves them. `createByType` builds the class for
 * a kind, whose base constructor draws a random velocity, then places the item and launches it.
 * `Move` leaves an item alone until `moveFinished` is set, and from then on it drifts and bounces
 * inside the window. Picking up an icon raises the attack level or adds one to a stored supply.
 */
#include "Classes/battle/item/ZVBaseItem.h"

#include "Classes/battle/item/ZVItemScore.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVTools.h"

namespace cirrus {
namespace {

constexpr std::string_view kPowerGlow = "ui_game_effect_p{}.png";
constexpr std::string_view kPickUpSound = "get_item.mp3";

void raiseAttack(int levels) {
    registry().hero->ChangeAtkLv(levels);
    userData().PlayEffect(kPickUpSound);
}

void stockUp(const StoredInt& supply) {
    supply.add(1);
    userData().PlayEffect(kPickUpSound);
    // Follows the change to the supply, so that the display is refreshed with the new count.
    registry().gameUILayer->refreshCounts();
}

/// One more attack level. It is the only icon that drifts about.
class ZVItemAddLv final : public ZVBaseItem {
public:
    // With the flag set from the start, `Move` drifts this item from its first call.
    ZVItemAddLv() : ZVBaseItem("item_icon_add_bulletlv.png", kPowerGlow) { setMoveFinished(true); }
    void HitCallBack() override { raiseAttack(1); }
};

/// The top attack level.
class ZVItemHeroToMaxLv final : public ZVBaseItem {
public:
    ZVItemHeroToMaxLv() : ZVBaseItem("item_icon_maxto_bulletlv.png", kPowerGlow) {}
    void HitCallBack() override { raiseAttack(kTopAttackLevel); }
};

/// A bomb for the store.
class ZVItemB final : public ZVBaseItem {
public:
    ZVItemB() : ZVBaseItem("item_power_b.png", "ui_game_effect_b{}.png") {}
    void HitCallBack() override { stockUp(stored::bombs); }
};

/// An escort call for the store.
class ZVItemL final : public ZVBaseItem {
public:
    ZVItemL() : ZVBaseItem("item_power_l.png", "ui_game_effect_l{}.png") {}
    void HitCallBack() override { stockUp(stored::escortCalls); }
};

/// A life for the store.
class ZVItemLife final : public ZVBaseItem {
public:
    ZVItemLife() : ZVBaseItem("item_power_life.png", "ui_game_effect_life{}.png") {}
    void HitCallBack() override { stockUp(stored::lives); }
};

Ref<ZVBaseItem> makeItem(kGameItem kind) {
    switch (kind) {
    case kItemFullPower: return make<ZVItemHeroToMaxLv>();
    case kItemCrystal: return make<ZVItemScore>();
    case kItemBomb: return make<ZVItemB>();
    case kItemEscortCall: return make<ZVItemL>();
    case kItemLife: return make<ZVItemLife>();
    // A kind not listed above also becomes a single attack level.
    default: return make<ZVItemAddLv>();
    }
}

/// A speed along one axis, turned back where it leads out of the window.
float bounced(float speed, float place, float ownSize, float windowSide) {
    // Only a speed that leads towards the near edge is turned, so an item already beyond an edge
    // comes back in instead of flipping in each frame. In a window 600 wide, an item 40 wide turns
    // left beyond 580 and right below 20.
    const bool isLeaving = speed > 0 ? place > windowSide - 0.5f * ownSize : place < 0.5f * ownSize;
    return isLeaving ? -speed : speed;
}

} // namespace

Ref<ZVBaseItem> ZVBaseItem::createByType(kGameItem kind, Vec2 p) {
    Ref<ZVBaseItem> item = makeItem(kind);
    item->itemType = kind;
    item->setPosition(p);
    // Launched last, when its kind and place are already set.
    item->launch();
    return item;
}

ZVBaseItem::ZVBaseItem() {
    const double width = windowSize().width;
    // In points per call of `Move`: a window 600 wide gives up to 3 sideways, either way, and up
    // to 0.6 downwards.
    velocity.x = static_cast<float>(randomFraction() * width * 0.005);
    velocity.x *= randomSign();
    velocity.y = static_cast<float>(-randomFraction() * width * 0.001);
}

ZVBaseItem::ZVBaseItem(std::string_view icon, std::string_view glowPattern) : ZVBaseItem() {
    // The icon comes first, because the glow is centred by the size that it gives the item.
    setFrame(icon);
    std::vector<SpriteFrame> frames = assets().frames(glowPattern, 1, 3);
    // Reads the first frame before the next line moves the list away.
    Sprite* glow = addAt(make<Sprite>(frames.front()), size().centre());
    glow->run(act::forever(act::animate(std::move(frames), 0.1f)));
}

void ZVBaseItem::Move(float) {
    if (moveFinished)
        driftAndBounce();
}

void ZVBaseItem::driftAndBounce() {
    setPosition(position() + velocity);
    // Tested at the new place and for each axis by itself, so in a corner both speeds can turn at
    // once.
    velocity = {bounced(velocity.x, x(), width(), windowSize().width),
                bounced(velocity.y, y(), height(), windowSize().height)};
}

} // namespace cirrus
