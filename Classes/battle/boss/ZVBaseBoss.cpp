/*
 * Holds what bosses share: entry, flame, life and the list of running fire patterns. `init` sets
 * the life and starts the entry flight, whose end asks the subclass for its next move; moves then
 * chain through `moveOn` without help from `Loop`. `Loop` only steps the patterns and the hurt
 * flash.
 */
#include "Classes/battle/boss/ZVBaseBoss.h"

#include "Classes/battle/Balance.h"
#include "Classes/battle/boss/ZVLv1Boss.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"

namespace cirrus {

Ref<ZVBaseBoss> ZVBaseBoss::CreateBoss(int level) {
    constexpr int kTutorialStrength = 15;
    return makeInitialised<ZVLv1Boss>(level == kTestLv ? kTutorialStrength : std::max(level, 1));
}

void ZVBaseBoss::init(int level) {
    life = startLife = scaledLife(BossLifeTable[bossIndexOf(level)], level);
    lifeLine = registry().gameUILayer->CreateBossLifeLine();
    // Centred half its own height above the top edge, so it enters from just out of sight.
    setPosition(windowSize().at(0.5f, 1) + size().at(0, 0.5f));
    moveOn(1, windowSize().at(0.5f, 0.7f));
    BossFireEffect();
}

void ZVBaseBoss::BossFireEffect() {
    Sprite* flame = addAt(Sprite::fromFrame("fire.png"), size().centre(), -1);
    flame->setOpacity(0);
    flame->setScale(width() / flame->width());
    flame->run(act::forever(act::fadeOut(0.08f)));
}

void ZVBaseBoss::moveOn(float seconds, Vec2 target) {
    run(act::sequence(act::moveTo(seconds, target), act::call([this] { MoveFinishedCallBack(); })));
}

void ZVBaseBoss::Loop(float dt) {
    // Over a copy, because a pattern may end.
    for (const Ref<BossBaseFire>& pattern : std::vector(fireArray)) {
        pattern->loop(dt);
        if (pattern->isFinished())
            RemoveFire(*pattern);
    }
    hurtFlash.advance(*this, dt);
}

void ZVBaseBoss::addFire(kFireType type, int repeatNum) {
    fireArray.push_back(BossBaseFire::create({*this, type, repeatNum}));
    // The muzzle sits a fifth of the boss's height below its centre.
    fireArray.back()->SetPos(size().at(0, -0.2f));
}

bool ZVBaseBoss::ChangeLifeAndIsDie(int delta) {
    life += delta;
    // The last hit leaves the bar alone, so its scale never becomes zero or negative. Removing the
    // boss is up to the caller.
    if (life <= 0)
        return true;
    hurtFlash.start(*this);
    lifeLine->setScaleX(static_cast<float>(life) / static_cast<float>(startLife));
    return false;
}

} // namespace cirrus
