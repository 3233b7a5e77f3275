/*
 * Chooses the boss's picture, pace, patterns and path. The level fixes the firing interval and the
 * repeats in `init`, and `Loop` then starts patterns on that clock. Moves run independently, but
 * take their side from the pattern counter.
 */
#include "Classes/battle/boss/ZVLv1Boss.h"

#include "Classes/battle/Balance.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr int kTutorialPicture = 2;
constexpr std::size_t kMostFires = 2;
constexpr float kWanderSpeed = 60; // points per second

} // namespace

void ZVLv1Boss::init(int level) {
    const bool isTutorial = userData().isTutorial();
    setFrame(fmt::format("boss_lv{}.png", isTutorial ? kTutorialPicture : bossIndexOf(level) + 1));
    addShadow(*this, kEnemyShadowScale);
    // About 2.9 seconds at level 1, and 1.5 at level 40.
    fireInterval = 6 / (2 + 0.05 * level);
    repeatNum = isTutorial || level <= 10 ? level : 9;
    ZVBaseBoss::init(level);
}

void ZVLv1Boss::Loop(float dt) {
    ZVBaseBoss::Loop(dt);
    fireTime += dt;
    if (fireTime < fireInterval)
        return;
    // Reset even when two patterns are running, so a missed turn waits a whole interval more.
    fireTime = 0;
    if (runningFires() < kMostFires)
        Fire();
}

// The first levels know only the first patterns.
void ZVLv1Boss::Fire() {
    // At level 1 the limit is 2, and the numbers run 1, 2, 0, 1. Number 0 sweeps too, and the cap
    // keeps `kFireSpread` out.
    if (++fireCount > std::min<int>(repeatNum + 1, kFireRandomShots))
        fireCount = 0;
    addFire(static_cast<kFireType>(fireCount), repeatNum);
}

void ZVLv1Boss::MoveFinishedCallBack() {
    // Odd pattern numbers send it to the right half, even ones to the left.
    const float side = fireCount % 2 == 1 ? 1 : -1;
    const auto [width, height] = windowSize();
    const Vec2 target{width / 2 + randomFraction() * width / 2 * side,
                      height / 2 + randomFraction() * 0.3f * height};
    moveOn(distance(position(), target) / kWanderSpeed, target);
}

} // namespace cirrus
