#pragma once

#include "Classes/battle/bullet/BulletDataTable.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

class ZVBulletBase;

/// The boss's fire patterns. Each fires the kind of bullet that has its number; any other value sweeps.
enum kFireType : int {
    kFireSweep = 1,
    kFireRing,
    kFireAimed, ///< always with the boss's own bullets
    kFireTurningBursts,
    kFireDoubleVolleys,
    kFireRandomShots,
    kFireSpread,
};

/// One running fire pattern of a boss.
class BossBaseFire : public RefCounted {
public:
    /// What a pattern is started with.
    struct Order {
        const Node& boss;
        kFireType fireType;
        int repeatNum;
    };

    static Ref<BossBaseFire> create(const Order& order);

    /// Puts the muzzle at an offset from the boss's centre.
    void SetPos(Vec2 offset) { createPos = offset; }

    virtual void loop(float dt) = 0;
    /// Whether it has done all its repeats, and is to be removed.
    virtual bool isFinished() const { return isSpent(); }

protected:
    explicit BossBaseFire(const Order& order)
        : boss(order.boss), fireType(order.fireType), repeatNum(order.repeatNum) {}

    /// Where the muzzle is now.
    Vec2 GetCreatePos() const { return boss.position() + createPos; }
    /// A bullet of the pattern's kind, at an offset from the muzzle and not yet flying.
    ZVBulletBase* loadBullet(Vec2 offset = {}) const;
    /// Fires a bullet that points the way it flies.
    void fireAlong(float degrees, float speed) const;

    void countRepeat() { ++repeatCount; }
    bool isSpent() const { return repeatCount >= repeatNum; }

    const Node& boss;

private:
    Vec2 createPos;
    kFireType fireType;
    int repeatNum;
    int repeatCount = 0;
};

} // namespace cirrus
