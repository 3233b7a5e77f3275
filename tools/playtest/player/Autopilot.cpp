/*
 * Plays a battle by posting touches to the engine's input ahead of each game step. A waiting board
 * or dialog is answered first; only without one does the pilot steer. Steering sweeps the four
 * radars, hands bullets and crafts to an Evasion as threats, picks a goal and swipes by the move
 * that comes back. The choice of goal and the use of supplies read the same sweeps, so they must
 * follow them within a step.
 */
#include "tools/playtest/player/Autopilot.h"

#include "Classes/battle/Collisions.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/UserData.h"
#include "tools/playtest/player/Evasion.h"

namespace cirrus::playtest {
namespace {

constexpr int kLongestBattle = 30 * 60 * kStepsPerSecond;
constexpr int kSteeringFinger = 0;
constexpr int kTappingFinger = 1;

constexpr float kCruisingHeight = 0.2f; // of the window's
constexpr float kShotSpeed = 22;        // points per step, roughly
constexpr std::size_t kCrowd = 12;

// What draws the pilot. Each is divided by the way there.
constexpr float kWorthOfPowerUp = 12;
constexpr float kWorthOfBoss = 2;
constexpr float kWorthOfEnemy = 1;
constexpr float kWorthOfCrystal = 1.5f;
constexpr float kShortestWay = 100;

// The whole gesture is posted at once, so no finger stays down from one step to the next.
void swipe(int finger, Vec2 from, Vec2 to) {
    Input& input = director().input();
    input.postTouch(TouchPhase::Began, {finger, from});
    input.postTouch(TouchPhase::Moved, {finger, to});
    input.postTouch(TouchPhase::Ended, {finger, to});
}

void tap(Vec2 location) {
    swipe(kTappingFinger, location, location);
}

/// With nothing left, the button would pause the battle.
void pressIfStocked(const MenuItem& button, const numLabel& count) {
    if (button.isShown() && button.isEnabled() && count.getNum() > 0)
        tap(centreOf(button));
}

bool isOnField(const Blip& blip) {
    return Rect::of(windowSize()).contains(blip.position);
}

/// Where to stand so that shots fired now meet a target.
Vec2 firingPost(const Blip& target) {
    // Shots are taken to start from the cruising height. A target 440 points above it is reached
    // in 440 / 22 = 20 steps, so she stands at the x it will have by then.
    const float height = kCruisingHeight * windowSize().height;
    return {target.positionAfter((target.position.y - height) / kShotSpeed).x, height};
}

} // namespace

// Also false when no battle exists at all, which makes this the check to pass before using the
// registry's battle objects.
bool Autopilot::isFlying() {
    return registry().game && !registry().game->childByTag(kTagGameOverLayer);
}

int Autopilot::flyToTheEnd(const std::function<void()>& afterEachStep) {
    int steps = 0;
    for (; isFlying(); ++steps) {
        // The loop's own test comes first, so a battle that ends on the very last allowed step
        // still counts as ended.
        if (steps == kLongestBattle)
            throw Error("level {} did not end", userData().curLv);
        touch();
        game.step();
        if (afterEachStep)
            afterEachStep();
    }
    return steps;
}

void Autopilot::touch() {
    // The order matters: answerDialog() uses the overlay of a running battle, and while it reports
    // a dialog she neither steers nor fights.
    if (isFlying() && !answerDialog() && registry().game->isTouchEnabled())
        steerAndFight();
}

bool Autopilot::answerDialog() {
    const ZVGameUILayer& overlay = *registry().gameUILayer;
    if (overlay.childByTag(ZVGameUILayer::kTagTalkBoard)) {
        tap(windowSize().centre());
        return true;
    }
    if (!overlay.childByTag(ZVGameUILayer::kTagReviveLayer))
        return false;
    // The dialog grows from nothing.
    if (const Sprite* revive = findPicture("ui_game_freeRevive.png"))
        tap(centreOf(*revive));
    // Reported as waiting even while the button can't be seen yet, so that steering pauses until a
    // later step can tap it.
    return true;
}

void Autopilot::steerAndFight() {
    const GameControl& battle = registry();
    bullets.sweep(battle.bulletControl->enemyBullets());
    enemies.sweep(battle.lvLayer->enemies());
    bosses.sweep(battle.lvLayer->bosses());
    items.sweep(battle.itemControl->items());

    const ZVBaseHero& pilot = *battle.hero;
    // Built anew for each step, so no threat of an earlier step lingers.
    Evasion evasion(pilot);
    for (const Blip& bullet : bullets.blips())
        evasion.avoid(bullet, bulletReach(*bullet.node, pilot));
    for (const Radar* crafts : {&enemies, &bosses})
        for (const Blip& craft : crafts->blips())
            evasion.avoid(craft, ramReach(*craft.node, pilot));

    // She follows the finger's movement, so it can come down afresh where there is no button.
    const Evasion::Move move = evasion.towards(chooseGoal());
    swipe(kSteeringFinger, windowSize().centre(), windowSize().centre() + move.offset);
    // While she is protected, a near hit is no reason to spend a missile.
    useSupplies(move.isCornered && !pilot.isProtected());
}

Vec2 Autopilot::chooseGoal() const {
    const ZVBaseHero& pilot = *registry().hero;
    // Where she goes when nothing pulls at her.
    Vec2 goal = windowSize().at(0.5f, kCruisingHeight);
    float strongestPull = 0;
    const auto consider = [&](Vec2 place, float worth) {
        // A power-up 500 points away pulls with 12 / 600 = 0.02, an enemy's firing post 100 points
        // away with 1 / 200 = 0.005, so she goes for the power-up. The added constant also keeps
        // the division finite when she is already there.
        const float pull = worth / (kShortestWay + distance(pilot.position(), place));
        // The pull must exceed zero, so a worth of 0 takes a thing out of the choice altogether.
        if (pull > strongestPull) {
            strongestPull = pull;
            goal = place;
        }
    };

    // Enemies level with her or below are left out. Bosses, in the next loop, count wherever they
    // are.
    for (const Blip& enemy : enemies.blips())
        if (isOnField(enemy) && enemy.position.y > pilot.y())
            consider(firingPost(enemy), kWorthOfEnemy);
    for (const Blip& boss : bosses.blips())
        consider(firingPost(boss), kWorthOfBoss);

    const float powerUpWorth = pilot.heroData.atkLevel < kTopAttackLevel ? kWorthOfPowerUp : 0;
    const float crystalWorth = userData().magnetCount > 0 ? 0 : kWorthOfCrystal;
    for (const Blip& item : items.blips()) {
        const bool isCrystal = static_cast<const ZVBaseItem&>(*item.node).itemType == kItemCrystal;
        // An item may lie beyond where she can go. It still counts if, from the nearest place she
        // can reach, it is less than half her width away.
        const Vec2 place = pilot.nearestReachable(item.position);
        if (distance(place, item.position) < pilot.width() / 2)
            consider(place, isCrystal ? crystalWorth : powerUpWorth);
    }
    return goal;
}

void Autopilot::useSupplies(bool isCornered) const {
    const ZVGameUILayer& overlay = *registry().gameUILayer;
    const bool isBossInView = std::ranges::any_of(bosses.blips(), isOnField);
    const auto enemiesInView = static_cast<std::size_t>(std::ranges::count_if(enemies.blips(), isOnField));
    if (isBossInView || enemiesInView > 0)
        pressIfStocked(*overlay.friendPlaneButton, *overlay.friendPlaneNumLabel);
    // Missiles need more cause than escorts, which any one foe in view calls: a boss, a near hit
    // or a dozen enemies.
    if (isBossInView || isCornered || enemiesInView >= kCrowd)
        pressIfStocked(*overlay.missileButton, *overlay.missileNumLabel);
}

} // namespace cirrus::playtest
