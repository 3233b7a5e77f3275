#pragma once

#include "Classes/battle/Looks.h"
#include "Classes/battle/boss/BossBaseFire.h"

namespace cirrus {

/// What ends a level: a boss's life with its bar, its entry, its flame and its running fire patterns.
class ZVBaseBoss : public Sprite {
public:
    /// The tutorial's boss has the life and the pace of level 15.
    static Ref<ZVBaseBoss> CreateBoss(int level);

    virtual void init(int level);
    virtual void Loop(float dt);

    /// Damage is negative. Returns whether it has no life left.
    bool ChangeLifeAndIsDie(int delta);

    /// Starts a pattern beside those that are running.
    void addFire(kFireType type, int repeatNum);
    std::size_t runningFires() const { return fireArray.size(); }

    int startLife = 0; ///< also its score
    int life = 0;

protected:
    /// Starts the next pattern.
    virtual void Fire() = 0;
    /// Starts the next move.
    virtual void MoveFinishedCallBack() = 0;

    /// Flies to a point, and then asks for the next move.
    void moveOn(float seconds, Vec2 target);

private:
    void BossFireEffect();
    void RemoveFire(const BossBaseFire& pattern) { std::erase(fireArray, &pattern); }

    HurtFlash hurtFlash;
    Ref<Node> lifeLine;
    std::vector<Ref<BossBaseFire>> fireArray;
};

} // namespace cirrus
