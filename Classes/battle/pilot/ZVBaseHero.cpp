/*
 * Runs a pilot's life in battle: entry, steering, firing, damage, death, revival and escorts.
 * heroLoop drives the gun, the protection time and the escorts, while touches move her by the
 * finger's steps. ChangeLife is the centre of the damage path: a hit brings a spell of protection,
 * a fatal one spends a stored life or leads through explode and HeroDie to the revive dialog, and
 * HeroRevive brings her back. heroData is her own copy of the stats, and its maxLife counts what
 * life she has left.
 */
#include "Classes/battle/pilot/ZVBaseHero.h"

#include "Classes/battle/Looks.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/pilot/GunHero.h"
#include "Classes/battle/pilot/ZVHero02.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr int kTutorialPilot = 4;
constexpr int kTutorialAttackLevel = 4;
constexpr float kGraceSeconds = 1;
constexpr float kShieldSeconds = 3;
constexpr int kPowerUpsLeftAtDeath = 5;

Ref<ZVBaseHero> makePilot(int type) {
    switch (type) {
    case 2: return make<ZVHero02>();
    case 3: return make<ZVHero03>();
    case 4: return make<ZVHero04>();
    default: return make<ZVHero01>();
    }
}

/// The steering finger, if it leads the event.
const Touch* firstFinger(Touches touches) {
    return !touches.empty() && touches.front().id == 0 ? &touches.front() : nullptr;
}

} // namespace

Ref<ZVBaseHero> ZVBaseHero::createHero(int type) {
    if (userData().isTutorial())
        type = kTutorialPilot;
    else if (type < 1 || type > kPilotCount)
        type = 1;

    Ref<ZVBaseHero> pilot = makePilot(type);
    // The picture is set first, because initData centres the shield by her size and flyIn hides
    // her by her height.
    pilot->heroInit();
    pilot->initData(type);
    pilot->flyIn();
    return pilot;
}

void ZVBaseHero::setFighter(std::string_view frame) {
    setFrame(frame);
    addShadow(*this);
}

void ZVBaseHero::initData(int type) {
    heroLevel = stored::pilotLevel(type).read();
    heroData = HeroDataTable(type, heroLevel);
    if (userData().isTutorial())
        heroData.atkLevel = kTutorialAttackLevel;
    protectSprite = addAt(Sprite::fromFrame("hero_protect.png"), size().centre());
    protectSprite->setVisible(false);
}

void ZVBaseHero::flyIn() {
    setPosition({windowSize().width / 2, -height()});
    // Outside a battle she stays below the window's lower edge.
    if (registry().gameState != kGameStateBattle)
        return;
    setScale(2);
    run(act::sequence(act::moveTo(0.5f, windowSize().at(0.5f, 0.3f)), act::delay(0.15f),
                      act::scaleTo(0.2f, 1)));
}

void ZVBaseHero::heroLoop(float dt) {
    if (!isVisible())
        return;
    fireTime += dt;
    if (isProtected()) {
        protectTime -= dt;
        // True only on the tick that uses up the protection, so the shield is dropped once.
        if (!isProtected())
            dropShield();
    }
    // The time left over is not carried on: at 60 frames a second an interval of 0.08 fires on
    // every fifth frame, after about 0.083 seconds.
    if (fireTime > heroData.fireInterval) {
        fireTime = 0;
        HeroFire();
    }
    // Over a copy, because an escort may leave.
    for (const Ref<ZVFirendPlane>& escort : Actors<ZVFirendPlane>(friendPlaneArray))
        escort->moveLoop(dt);
}

void ZVBaseHero::ChangeAtkLv(int n) {
    heroData.atkLevel = std::clamp(heroData.atkLevel + n, 0, kTopAttackLevel);
}

void ZVBaseHero::touchesBegan(Touches touches) {
    if (const Touch* finger = firstFinger(touches))
        lastTouch = finger->location;
}

void ZVBaseHero::touchesMoved(Touches touches) {
    const Touch* finger = firstFinger(touches);
    if (!finger)
        return;
    // The end of a pause switches steering back on, but must not let a wreck be dragged into view.
    if (!isDead())
        heroMoveToPoint(position() + (finger->location - lastTouch));
    // Kept up to date even for a wreck, so that the next step is measured from where the finger is
    // now and she doesn't jump.
    lastTouch = finger->location;
}

Vec2 ZVBaseHero::nearestReachable(Vec2 p) const {
    // A pilot 100 points square in a window of 640 by 960 keeps x within 50 to 590 and y within 50
    // to 860. The window must be larger than she is, as std::clamp needs its limits in order.
    return {std::clamp(p.x, width() / 2, windowSize().width - width() / 2),
            std::clamp(p.y, height() / 2, windowSize().height - height())};
}

void ZVBaseHero::ChangeLife(int n) {
    if ((n < 0 && isDead()) || userData().isTutorial() || isProtected())
        return;
    if (n < 0)
        absorbHit();

    float& currentLife = heroData.maxLife;
    currentLife += static_cast<float>(n);
    // The store is asked only when the hit was fatal. A life from it lets her go on with half of
    // her full life, for example 2.5 of 5.
    if (currentLife > fullLife() || (isDead() && spendStoredLife()))
        currentLife = 0.5f * fullLife();
    currentLife = std::max(currentLife, 0.0f);

    registry().gameUILayer->SetLifeLine();
    if (isDead())
        explode();
}

void ZVBaseHero::absorbHit() {
    protectTime = kGraceSeconds;
    if (userData().protectCount > 0) {
        raiseShield();
        protectSprite->run(colourCycle());
    }
    setColor(kHurtRed);
    // At upgrade level 3 an attack level of 2 falls to 1 and then stays there, as 1 is below 3 -
    // 1.
    if (heroData.atkLevel >= heroLevel - 1)
        ChangeAtkLv(-1);
}

void ZVBaseHero::raiseShield() {
    protectTime = kShieldSeconds;
    protectSprite->setVisible(true);
}

void ZVBaseHero::dropShield() {
    setColor(kWhite);
    protectSprite->setVisible(false);
    protectSprite->stopActions();
}

bool ZVBaseHero::spendStoredLife() {
    if (stored::lives.read() <= 0)
        return false;
    stored::lives.add(-1);
    registry().gameUILayer->refreshCounts();
    raiseShield();
    // absorbHit has just turned her red for the same hit.
    setColor(kWhite);
    return true;
}

void ZVBaseHero::explode() {
    // The fatal hit has just started a new protection time. It must end here, because ChangeLife
    // refuses any change while it runs, the one from HeroRevive included.
    protectTime = 0;
    registry().bombControl->createBomb(kBombBigExplosion, position())->setScale(1.5f);
    registry().game->setTouchEnabled(false);
    setPosition({-windowSize().width, 0});
    run(act::after(1, [this] { HeroDie(); }));
}

void ZVBaseHero::HeroDie() {
    for (int i = 0; i < kPowerUpsLeftAtDeath; ++i) {
        const Vec2 share{randomFraction(), randomFraction()};
        registry().itemControl->createItem(kItemPowerUp, windowSize().at(share.x, share.y));
    }
    // Her last shots may have won the battle meanwhile.
    if (registry().gameState == kGameStateBattle)
        registry().gameUILayer->createReviveLayer();
}

void ZVBaseHero::HeroRevive() {
    setPosition(windowSize().at(0.5f, 0.2f));
    // With the protection time cut short by explode, heroLoop never got to drop the shield, so the
    // red tint and the shield are cleared here.
    dropShield();
    ChangeLife(static_cast<int>(fullLife()));
}

bool ZVBaseHero::CreateFriendPlane() {
    // A new pair comes only when both escorts of the last one have gone.
    if (!friendPlaneArray.empty())
        return false;
    for (const FriendPlaneType type : {kFriendPlaneLeft, kFriendPlaneRight})
        enlist(friendPlaneArray, *parent(), ZVFirendPlane::create(type), kZPilot);
    return true;
}

void ZVBaseHero::DelFriendPlane(ZVFirendPlane& escort) {
    // The explosion needs the escort's position, so it comes before the dismissal.
    registry().bombControl->createBomb(kBombExplosion, escort.position());
    dismiss(friendPlaneArray, escort);
    if (friendPlaneArray.empty())
        registry().gameUILayer->friendPlaneButton->setVisible(true);
}

} // namespace cirrus
