// The ten kinds of enemy, and ZVBaseEnemy's factory.

#include "Classes/battle/Angles.h"
#include "Classes/battle/Balance.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/enemy/ZVBaseEnemy.h"

namespace cirrus {
namespace {

/// Sends a bullet along an angle, far enough to leave the window from anywhere.
void sendOut(ZVBulletBase& bullet, float degrees, float haste = 1) {
    bullet.flyAlong(degrees, 2 * windowSize().height, haste * bullet.bulletData.speed);
}

/// The angle of a fan's bullet; they go clockwise from the right.
float fanAngle(int index) {
    // Index 9 gives -180, so ten bullets cover the lower half circle. Index 18 gives -360, a full
    // turn.
    return -20 * static_cast<float>(index);
}

/// An enemy that fires one aimed shot at a time.
class AimingEnemy : public ZVBaseEnemy {
public:
    using ZVBaseEnemy::ZVBaseEnemy;

    void fire(Vec2 point) override { loadBullet()->flyPast(point, position()); }
};

/// An enemy whose shot is a burst of five ticks, with bullets at double speed.
class BurstingEnemy : public ZVBaseEnemy {
public:
    void fire(Vec2) override {
        // A shot that falls due during a burst is dropped, so the burst is neither lengthened nor
        // scheduled twice.
        if (fireCount > 0)
            return;
        fireCount = kTicks;
        schedule<&BurstingEnemy::fireloop>({.interval = 0.1f});
    }

protected:
    static constexpr float kHaste = 2;

    explicit BurstingEnemy(std::string_view frame) : ZVBaseEnemy(frame, Facing::Fixed) {}

    virtual void fireTick() = 0;

    /// Sends a bullet down by the window's height, and sideways by so many of its widths.
    static void sendDown(ZVBulletBase& bullet, float widths) {
        // The time is that of a straight fall at double speed. A slanted bullet covers more ground
        // in the same time, so bullets of one tick stay level with each other.
        bullet.run(act::moveBy(bullet.secondsFor(windowSize().height) / kHaste, windowSize().at(widths, -1)));
    }

    int fireCount = 0; ///< the ticks still to come

private:
    static constexpr int kTicks = 5;

    void fireloop() {
        // A paused tick is not counted, so the burst goes on afterwards with the ticks it had
        // left.
        if (registry().isPause)
            return;
        // Counted down before the shot, so `fireTick` sees 4, 3, 2, 1 and 0.
        --fireCount;
        fireTick();
        if (fireCount <= 0)
            unschedule<&BurstingEnemy::fireloop>();
    }
};

/// `kEnemyTwinGun`
class EnemyPlane01 final : public ZVBaseEnemy {
public:
    EnemyPlane01() : ZVBaseEnemy("enemy_1.png") {}

    void fire(Vec2 point) override {
        // The second gun aims at the point that the first `flyPast` returned, so the guns are not
        // independent of their order.
        for (const float gun : {-0.2f, 0.2f})
            point = loadBullet(gun)->flyPast(point, position());
    }
};

/// `kEnemyScout`
class EnemyPlane02 final : public AimingEnemy {
public:
    EnemyPlane02() : AimingEnemy("enemy_2.png") {}
};

/// `kEnemyOrbiter`. Shot down, it lets its bullets go; otherwise it takes them along.
class EnemyPlane03 final : public ZVBaseEnemy {
public:
    EnemyPlane03() : ZVBaseEnemy("enemy_3.png") {}

    void onRemoved() override {
        for (const Ref<enemy08bullet>& satellite : satellites) {
            if (enemyData.life > 0)
                registry().bulletControl->delEnemyBullet(*satellite);
            else
                satellite->release();
        }
    }

private:
    void init(const AddEnemyStruct& record) override {
        constexpr int kSatellites = 7;
        // 60 radians are nine turns and about 198 degrees, so the first satellites stand at about
        // 0, 198, 35 and 233 degrees.
        constexpr float kRadiansApart = 60; // which leaves them unevenly spaced
        // Guards the cast below, which is unchecked: with another bullet type in the table,
        // `loadBullet` would return an object of another class.
        static_assert(EnemyBulletTable[kEnemyOrbiter] == kBulletEnemy8);
        // Must come first, because `loadBullet` needs the bullet type and the position that it
        // sets.
        ZVBaseEnemy::init(record);
        for (int i = 0; i < kSatellites; ++i) {
            satellites.emplace_back(static_cast<enemy08bullet*>(loadBullet()));
            satellites.back()->beginOrbit(*this, kRadiansApart * static_cast<float>(i));
        }
        schedule<&EnemyPlane03::Loop>();
    }

    void Loop() {
        if (registry().isPause)
            return;
        // The list holds its own references, so a satellite that has already left the bullet layer
        // can still be moved here.
        for (const Ref<enemy08bullet>& satellite : satellites)
            satellite->orbit();
    }

    Actors<enemy08bullet> satellites; // those that have been shot off the field too
};

/// `kEnemyCrossfire`
class EnemyPlane04 final : public BurstingEnemy {
public:
    EnemyPlane04() : BurstingEnemy("enemy_4.png") {}

    void fire(Vec2 point) override {
        logLine("EnemyPlane04::fire {}", fireCount);
        BurstingEnemy::fire(point);
    }

private:
    void fireTick() override {
        for (const float side : {-1.0f, 1.0f}) {
            ZVBulletBase* bullet = loadBullet(0.45f * side);
            bullet->setScale(1.3f);
            // The gun on the right sends its bullet one window width to the left on the way down,
            // and the left gun does the reverse, so the two paths cross.
            sendDown(*bullet, -side);
        }
    }
};

/// `kEnemyFighter`
class EnemyPlane05 final : public AimingEnemy {
public:
    EnemyPlane05() : AimingEnemy("enemy_5.png") {}
};

/// `kEnemyDrone`
class EnemyPlane06 final : public ZVBaseEnemy {
public:
    // It overrides no `fire`, and the inherited one does nothing, so it is unarmed although its
    // timer runs.
    EnemyPlane06() : ZVBaseEnemy("enemy_6.png") {}
};

/// `kEnemyBomber`. Its bullets face the pilot, wherever they go.
class EnemyPlane07 final : public ZVBaseEnemy {
public:
    EnemyPlane07() : ZVBaseEnemy("enemy_7.png") {}

    void fire(Vec2 point) override {
        constexpr int kShots = 6;
        const float span = windowSize().width;
        for (int i = 0; i < kShots; ++i) {
            ZVBulletBase* bullet = loadBullet();
            SetRotationByPoint(point, position(), *bullet);
            // The shots end evenly spread over one window width, centred on the bomber. At x = 300
            // in a window 600 wide they go to 0, 120, 240, 360, 480 and 600, just below the lower
            // edge.
            bullet->flyTo({x() - span / 2 + span / (kShots - 1) * static_cast<float>(i), -bullet->height()});
        }
    }
};

/// `kEnemyGunship`
class EnemyPlane08 final : public BurstingEnemy {
public:
    EnemyPlane08() : BurstingEnemy("enemy_8.png") {}

private:
    void fireTick() override {
        sendDown(*loadBullet(), 0);
        // Holds for counts of 3 and 0, so the side guns join in on the second and the fifth tick.
        if (fireCount % 3 != 0)
            return;
        for (const float side : {-1.0f, 1.0f}) {
            const Vec2 gun = position() + size().at(0.4f * side, 0);
            // -45 degrees for the right gun and -135 for the left, both slanting down and
            // outwards.
            const float degrees = -90 + 45 * side;
            ZVBulletBase* bullet = registry().bulletControl->createEnemyBullet(kBulletEnemy4, gun);
            SetRotationByPoint(gun, gun + unitAt(degrees), *bullet);
            sendOut(*bullet, degrees, kHaste);
        }
    }
};

/// `kEnemyCruiser`
class EnemyPlane09 final : public ZVBaseEnemy {
public:
    EnemyPlane09() : ZVBaseEnemy("enemy_9.png") {}

    void fire(Vec2) override {
        constexpr int kShots = 10;
        for (int i = 0; i < kShots; ++i)
            sendOut(*loadBullet(), fanAngle(i));
    }
};

/// `kEnemyStar`
class EnemyPlane10 final : public ZVBaseEnemy {
public:
    // Its facing is fixed because it spins: a flight that turned it would set the rotation in each
    // frame, against the spin.
    EnemyPlane10() : ZVBaseEnemy("enemy_star.png", Facing::Fixed) {}

    void onRemoved() override {
        // A star that has flown out of the window goes without a burst.
        if (pointInRect(position(), Rect::of(windowSize())))
            bomb();
    }

private:
    void init(const AddEnemyStruct& record) override {
        ZVBaseEnemy::init(record);
        run(spin(randomFraction() * 720 - 360, 3));
        setScale(1 + randomFraction());
    }

    void bomb() const {
        constexpr int kShards = 19;
        for (int i = 0; i < kShards; ++i) {
            ZVBulletBase* shard = loadBullet();
            sendOut(*shard, fanAngle(i));
            shard->run(spin(360, 0.5f + randomFraction()));
        }
        // The star's scale is 1 to 2, so the flash is set to 5 to 10. The spark's own action then
        // takes it to between 0.5 and 1.
        registry().bombControl->createBomb(kBombLaserSpark, position())->setScale(5 * scale());
    }
};

Ref<ZVBaseEnemy> makeEnemy(kEnemy kind) {
    switch (kind) {
    case kEnemyScout: return make<EnemyPlane02>();
    case kEnemyOrbiter: return make<EnemyPlane03>();
    case kEnemyCrossfire: return make<EnemyPlane04>();
    case kEnemyFighter: return make<EnemyPlane05>();
    case kEnemyDrone: return make<EnemyPlane06>();
    case kEnemyBomber: return make<EnemyPlane07>();
    case kEnemyGunship: return make<EnemyPlane08>();
    case kEnemyCruiser: return make<EnemyPlane09>();
    case kEnemyStar: return make<EnemyPlane10>();
    default: return make<EnemyPlane01>();
    }
}

} // namespace

Ref<ZVBaseEnemy> ZVBaseEnemy::createEnemy(const AddEnemyStruct& record) {
    Ref<ZVBaseEnemy> enemy = makeEnemy(record.type);
    // `init` is virtual and so waits for the finished object. Called from the base constructor, it
    // would not reach the overrides of the orbiter and the star.
    enemy->init(record);
    return enemy;
}

} // namespace cirrus
