/*
 * Takes a coin crystal from a one-second throw, run as an action, to motion by `Move`. There the
 * magnet comes first, then the pull of a pilot who has been near, then free fall. Removal goes
 * through the item layer in the registry.
 */
#include "Classes/battle/item/ZVItemScore.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/effect/ZVEffectControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVTools.h"

namespace cirrus {
namespace {

constexpr int kTagCrystal = 100;
constexpr int kCrystalScore = 10;
constexpr float kFreeFlightSeconds = 5;
constexpr float kGravity = 10; // points per frame, gained in a second

} // namespace

ZVItemScore::ZVItemScore() {
    std::vector<SpriteFrame> frames = assets().frames("ui_game_coin{}.png", 1, 12);
    setFrame(frames.front());
    setTag(kTagCrystal);
    run(act::forever(act::animate(std::move(frames), 0.05f)));
}

void ZVItemScore::launch() {
    const auto [width, height] = windowSize();
    const float side = randomSign();
    const Vec2 thrown{side * RANDOMVALUE(0.05f * width, 0.1f * width), 0.1f * height};
    run(act::sequence(act::eased(ease::exponentialOut, act::moveBy(1, thrown)),
                      act::call([this] { setMoveFinished(true); })));
    // `Move` leaves this velocity unused until the throw has ended and set `moveFinished`.
    velocity = {0, static_cast<float>(-0.005 * width * randomFraction())};
}

void ZVItemScore::Move(float dt) {
    if (!getMoveFinished())
        return;
    if (userData().magnetCount > 0 || userData().isTutorial()) {
        closeIn(30);
        return;
    }

    // Time under the magnet does not count, as that branch returns first.
    age += dt;
    if (age >= kFreeFlightSeconds)
        run(act::sequence(act::scaleTo(0.3f, 0), act::call([this] { Killme(); })));
    if (attracted) {
        closeIn(10);
        return;
    }

    velocity.y -= kGravity * dt;
    driftAndBounce();
    const ZVBaseHero& pilot = *registry().hero;
    // Once true this stays true, since the branch above then returns before the test. With a pilot
    // 100 points wide and a crystal 40 wide, the pull starts below 70 points.
    attracted = distance(pilot.position(), position()) < 0.5f * pilot.width() + 0.5f * width();
}

void ZVItemScore::closeIn(float parts) {
    // The step is a share of what is left, so it shrinks on the way: 300 points from a still
    // pilot, 30 parts give 10 points.
    setPosition(position() + (registry().hero->position() - position()) * (1 / parts));
}

void ZVItemScore::HitCallBack() {
    userData().PlayEffect("hitcrystal.mp3");
    registry().game->addCrystalScore(kCrystalScore);
    registry().game->SetCoin(userData().doubleCoinCount != 0 ? 2 : 1);
    registry().effectControl->createEffect(kEffectCoinBurst, position());
}

void ZVItemScore::Killme() {
    registry().itemControl->delItem(*this);
}

} // namespace cirrus
