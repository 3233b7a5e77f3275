/*
 * Builds a boss's fire patterns and runs each one frame by frame. `create` picks the class for an
 * order, the owner places the muzzle with `SetPos`, and from then on it calls `loop` until
 * `isFinished` says the pattern can go. Two helper bases turn elapsed time into volleys and count
 * a repeat per volley or per burst, so most patterns supply only the shots; the sweep keeps its
 * own clock. A fired bullet flies by its own action, and the pattern keeps no hold on it.
 */
#include "Classes/battle/boss/BossBaseFire.h"

#include "Classes/battle/Angles.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

// Points per second.
constexpr float kSlow = 80;
constexpr float kBrisk = 100;

constexpr std::array BossFireIntervalTable{1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};

/// The part of a wait that shrinks over the first levels. The tutorial has the shortest.
float levelInterval() {
    const int level = userData().curLv;
    // Level 1 reads entry 0 and gets 1.5 seconds, level 11 gets 0.5, and a level outside 1 to 11
    // takes the last entry as well.
    return level >= 1 && level <= std::ssize(BossFireIntervalTable) ? BossFireIntervalTable[level - 1]
                                                                    : BossFireIntervalTable.back();
}

/// Falls due at once, and then whenever its interval has passed.
struct Beat {
    float interval;
    // Starting full is what makes the first call due. It reads `interval`, which must therefore
    // stay declared before it.
    float fireTime = interval;

    bool isDueAfter(float dt) {
        fireTime += dt;
        if (fireTime < interval)
            return false;
        // The excess is dropped, not carried over, so a long frame gives one volley and never a
        // backlog. At 0.3 with steps of 0.125, a volley comes at 0.375.
        fireTime = 0;
        return true;
    }
};

/// A pattern of evenly spaced volleys, each of which is one repeat.
class VolleyFire : public BossBaseFire {
protected:
    VolleyFire(const Order& order, float interval) : BossBaseFire(order), beat{interval} {}

    virtual void fireVolley() = 0;

private:
    void loop(float dt) final {
        if (beat.isDueAfter(dt)) {
            fireVolley();
            countRepeat();
        }
    }

    Beat beat;
};

/// A pattern of bursts of volleys with a pause after each burst, which is one repeat.
class BurstFire : public BossBaseFire {
protected:
    BurstFire(const Order& order, int volleys, float interval, float pauseSeconds)
        : BossBaseFire(order), beat{interval}, burstNum(volleys), pause(pauseSeconds) {}

    virtual void fireVolley() = 0;
    virtual void endBurst() {}

private:
    void loop(float dt) final {
        // The beat stands still during a pause, so the next burst opens after the pause plus one
        // interval: 0.5 + 0.1 seconds for the turning bursts.
        if (pauseTime < pause) {
            pauseTime += dt;
            return;
        }
        if (!beat.isDueAfter(dt))
            return;
        fireVolley();
        if (++fireCount >= burstNum) {
            fireCount = 0;
            pauseTime = 0;
            endBurst();
            countRepeat();
        }
    }

    Beat beat;
    int burstNum;
    int fireCount = 0;
    float pause;
    // Starts full so that the first burst isn't held back. `pause` must stay declared before it.
    float pauseTime = pause;
};

/// `kFireSweep`: a full circle at a bullet a frame. It waits before every sweep, and after the last.
class BossFire1 final : public BossBaseFire {
public:
    explicit BossFire1(const Order& order) : BossBaseFire(order) {}

private:
    static constexpr int kStraightDown = -90;

    // Being spent isn't enough here: the pattern lives on for one more interval after the last
    // sweep, and counts among the boss's running fires until then.
    bool isFinished() const override { return isSpent() && fireTime >= interval; }

    void loop(float dt) override {
        fireTime += dt;
        // The clock is not reset between bullets, so once the wait is over each call fires one,
        // until the circle closes.
        if (fireTime < interval || isSpent())
            return;
        loadBullet()->flyAlong(static_cast<float>(angle), windowSize().height, kBrisk);
        // 24 bullets, from -90 to 255 degrees. The equality test below works because the angle is
        // an integer and the step divides 360.
        angle += 15;
        if (angle == kStraightDown + 360) {
            angle = kStraightDown;
            fireTime = 0;
            countRepeat();
        }
    }

    float interval = levelInterval() + 2;
    float fireTime = 0;
    int angle = kStraightDown;
};

/// `kFireRing`
class BossFire2 final : public VolleyFire {
public:
    explicit BossFire2(const Order& order) : VolleyFire(order, levelInterval() + 1.5f) {}

private:
    void fireVolley() override {
        // Steps of 18 degrees give 20 bullets.
        for (int degrees = 0; degrees < 360; degrees += 18)
            fireAlong(static_cast<float>(degrees), kSlow);
    }
};

/// `kFireAimed`
class BossFire3 final : public VolleyFire {
public:
    explicit BossFire3(const Order& order) : VolleyFire(order, 0.3f) {}

private:
    void fireVolley() override {
        // Doesn't use `loadBullet`, which would take the bullet kind from the pattern's number.
        ZVBulletBase* bullet = registry().bulletControl->createEnemyBullet(kBulletBoss, GetCreatePos());
        bullet->flyPast(registry().hero->position(), GetCreatePos());
    }
};

/// `kFireTurningBursts`: each burst starts at a random angle and turns either way.
class BossFire4 final : public BurstFire {
public:
    // The burst length, 5 or more, is drawn once, so every burst of one pattern is equally long.
    explicit BossFire4(const Order& order)
        : BurstFire(order, static_cast<int>(5 + 10 * randomFraction()), 0.1f, 0.5f) {
        // Draws the angle and the turn for the first burst; later ones get theirs when the
        // previous burst ends.
        endBurst();
    }

private:
    void fireVolley() override {
        fireAlong(angle, kSlow);
        angle += 10 * turn;
    }

    void endBurst() override {
        angle = 360 * randomFraction();
        turn = -randomSign();
    }

    float angle = 0;
    float turn = 0;
};

/// `kFireDoubleVolleys`
class BossFire5 final : public BurstFire {
public:
    explicit BossFire5(const Order& order) : BurstFire(order, 3, 0.3f, 0.8f) {}

private:
    void fireVolley() override {
        for (const float gun : {-0.2f, 0.0f}) {
            ZVBulletBase* bullet = loadBullet(boss.size().at(gun, -0.3f));
            // Straight below the gun, a fifth of a window under the bottom edge. The time is taken
            // from the distance, so the speed is the same from any height.
            const Vec2 target{bullet->x(), -0.2f * windowSize().height};
            bullet->run(act::moveTo(distance(bullet->position(), target) / kBrisk, target));
        }
    }
};

/// `kFireRandomShots`
class BossFire6 final : public VolleyFire {
public:
    explicit BossFire6(const Order& order) : VolleyFire(order, 1) {}

private:
    void fireVolley() override { fireAlong(360 * randomFraction(), kBrisk); }
};

/// `kFireSpread`
class BossFire7 final : public VolleyFire {
public:
    explicit BossFire7(const Order& order) : VolleyFire(order, 1) {}

private:
    void fireVolley() override {
        for (const float stray : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            ZVBulletBase* bullet = loadBullet();
            // A full window down plus the bullet's height, so a shot from inside the window ends
            // out of sight. The outer shots have further to go and take longer.
            const Vec2 flight = windowSize().at(stray, -1) - Vec2{0, bullet->height()};
            bullet->setRotation(leanOf(flight) + 180);
            bullet->flyTo(bullet->position() + flight);
        }
    }
};

} // namespace

Ref<BossBaseFire> BossBaseFire::create(const Order& order) {
    switch (order.fireType) {
    case kFireRing: return make<BossFire2>(order);
    case kFireAimed: return make<BossFire3>(order);
    case kFireTurningBursts: return make<BossFire4>(order);
    case kFireDoubleVolleys: return make<BossFire5>(order);
    case kFireRandomShots: return make<BossFire6>(order);
    case kFireSpread: return make<BossFire7>(order);
    default: return make<BossFire1>(order);
    }
}

ZVBulletBase* BossBaseFire::loadBullet(Vec2 offset) const {
    // The pattern's number is used directly as a bullet kind, and those count from 0: `kFireRing`
    // is 2 and loads `kBulletEnemy3`.
    return registry().bulletControl->createEnemyBullet(static_cast<kBulletType>(fireType),
                                                       GetCreatePos() + offset);
}

void BossBaseFire::fireAlong(float degrees, float speed) const {
    ZVBulletBase* bullet = loadBullet();
    // The pictures point down, so a flight at -90 degrees needs no rotation.
    bullet->setRotation(-degrees - 90);
    bullet->flyAlong(degrees, windowSize().height, speed);
}

} // namespace cirrus
