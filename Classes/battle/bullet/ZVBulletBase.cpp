/*
 * Makes bullets and moves them. `bullet` picks a class for the look, copies the kind's row from
 * the table and only then calls `init`, which dresses the sprite. Straight flights are handed to
 * an action once and need no further steps. The orbiting style is stepped by hand instead:
 * `beginOrbit`, then `orbit` while it is tied, then `release`, after which `loop` carries it
 * outward.
 */
#include "Classes/battle/bullet/ZVBulletBase.h"

#include "Classes/battle/Angles.h"
#include "Classes/battle/enemy/ZVBaseEnemy.h"
#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {
namespace {

constexpr int kUpgradedLevel = 3;
constexpr float kFieldHeight = 0.9f; // of the window's
constexpr double kOrbitPointsPerFrame = 5;

/// Blinks between two pictures.
class enemy01bullet final : public ZVBulletBase {
    void init(int) override {
        logLine("create enemy01bullet");
        setFrame("bullet_enemy_1.png");
        run(act::forever(act::animate({frame(), assets().frame("bullet_enemy_8.png")}, 0.2f)));
    }
};

/// Spins either way.
class enemy02bullet final : public ZVBulletBase {
    void init(int) override {
        setFrame("bullet_enemy_2.png");
        // Between 360 and 540 degrees, so no two need spin alike.
        const float degrees = randomFraction() * 180 + 360;
        run(spin(-randomSign() * degrees));
    }
};

/// A style that is just its picture.
template <int style>
class PlainEnemyBullet final : public ZVBulletBase {
    void init(int) override { setFrame(fmt::format("bullet_enemy_{}.png", style)); }
};

using enemy03bullet = PlainEnemyBullet<3>;
using enemy04bullet = PlainEnemyBullet<4>;
using enemy05bullet = PlainEnemyBullet<5>;
using enemy06bullet = PlainEnemyBullet<6>;
using enemy07bullet = PlainEnemyBullet<7>;
using enemy09bullet = PlainEnemyBullet<9>;

/// Two blades that spin against each other.
class boss01bullet final : public ZVBulletBase {
    void init(int) override {
        setFrame("bullet_boss_1.png");
        run(spin(360));
        // A child turns with its parent, so -720 on top of the parent's 360 shows as -360: as fast
        // as the other blade, the other way.
        addAt(make<Sprite>(frame()), size().centre())->run(spin(-720));
    }
};

/// A bullet of the pilot's side, plain or upgraded.
class HeroBullet : public ZVBulletBase {
protected:
    enum class Upgraded { Steady, Flickering };

    void dress(int level, std::string_view plainFrame, std::string_view upgradedFrame, Upgraded colour) {
        // `level` is the picture level, and matters only for the look. Below 3 the plain picture
        // is used, without the colour cycle.
        setFrame(level < kUpgradedLevel ? plainFrame : upgradedFrame);
        if (level >= kUpgradedLevel && colour == Upgraded::Flickering)
            run(colourCycle());
    }
};

class hero01bullet final : public HeroBullet {
    void init(int level) override {
        dress(level, "bullet_hero_01.png", "bullet_hero_02_2.png", Upgraded::Flickering);
    }
};

class hero02bullet final : public HeroBullet {
    void init(int level) override {
        dress(level, "bullet_hero_02_1.png", "bullet_hero_02_2.png", Upgraded::Flickering);
    }
};

class hero03bullet final : public HeroBullet {
    void init(int level) override {
        dress(level, "bullet_hero_03.png", "bullet_hero_02_2.png", Upgraded::Steady);
    }
};

class hero04bullet final : public HeroBullet {
    void init(int level) override {
        dress(level, "bullet_hero_04_1.png", "bullet_hero_04_2.png", Upgraded::Flickering);
    }
};

Ref<ZVBulletBase> makeBullet(kBulletType type) {
    switch (type) {
    case kBulletEnemy2: return make<enemy02bullet>();
    case kBulletEnemy3: return make<enemy03bullet>();
    case kBulletEnemy4: return make<enemy04bullet>();
    case kBulletEnemy5: return make<enemy05bullet>();
    case kBulletEnemy6: return make<enemy06bullet>();
    case kBulletEnemy7: return make<enemy07bullet>();
    case kBulletEnemy8: return make<enemy08bullet>();
    case kBulletEnemy9: return make<enemy09bullet>();
    case kBulletBoss: return make<boss01bullet>();
    case kBulletHero1:
    case kBulletEscort: return make<hero01bullet>();
    case kBulletHero2: return make<hero02bullet>();
    case kBulletHero3: return make<hero03bullet>();
    case kBulletHero4: return make<hero04bullet>();
    // The two fast kinds also land here: they look like the first enemy style and differ by their
    // table row.
    default: return make<enemy01bullet>();
    }
}

/// The way from an aim to a point one window further along its line; straight down where there is no line.
Vec2 overshoot(Vec2 line) {
    const auto [width, height] = windowSize();
    // The longer axis gets a full window side and the other keeps the slope. In a window of 600 by
    // 900, (300, -100) becomes (600, -200), and (100, -300) becomes (300, -900).
    if (std::abs(line.x) > std::abs(line.y))
        return {std::copysign(width, line.x), line.y * (width / std::abs(line.x))};
    // Here x is no longer than y, so a zero y means both are zero. Without this the division below
    // would be by zero.
    if (line.y == 0)
        return {0, -height};
    return {line.x * (height / std::abs(line.y)), std::copysign(height, line.y)};
}

} // namespace

Ref<ZVBulletBase> ZVBulletBase::bullet(int level, kBulletType type) {
    if (type < 0 || type >= std::ssize(BulletDataTable))
        type = kBulletEnemy1;
    Ref<ZVBulletBase> made = makeBullet(type);
    // The type is the row number, so the table must keep the order of the enum.
    made->bulletData = BulletDataTable[type];
    // Relies on the four pilot kinds being consecutive. The escorts' kind lies outside the range
    // and keeps its fixed damage.
    if (type >= kBulletHero1 && type <= kBulletHero4)
        made->bulletData.damage += registry().hero->heroData.attack;
    made->init(level);
    return made;
}

bool ZVBulletBase::bulletMoveBack() const {
    const auto [width, height] = windowSize();
    return bulletData.cull && !pointInRect(position(), {0, 0, width, kFieldHeight * height});
}

void ZVBulletBase::flyTo(Vec2 target, Vec2 timedFrom) {
    // At speed 200, a target 400 points from `timedFrom` takes 2 seconds, even if the bullet
    // itself is nearer. Bullets timed from one point thus arrive together.
    run(act::moveTo(secondsFor(distance(timedFrom, target)), target));
}

Vec2 ZVBulletBase::flyPast(Vec2 aim, Vec2 origin) {
    // In a window 900 high, an aim at (300, 200) from (300, 700) ends at (300, -700).
    const Vec2 target = aim + overshoot(aim - origin);
    SetRotationByPoint(target, origin, *this);
    flyTo(target, origin);
    return target;
}

void ZVBulletBase::flyAlong(float degrees, float points, float speed) {
    // Uses the given speed, not the one in the bullet's table row: 400 points at 80 take 5
    // seconds.
    run(act::moveBy(points / speed, unitAt(degrees) * points));
}

void enemy08bullet::beginOrbit(const ZVBaseEnemy& owner, float angle) {
    // A plain pointer that doesn't keep the enemy alive, so `release` must come before the enemy
    // goes.
    ownerEnemy = &owner;
    orbitCentre = owner.position();
    orbitRadius = owner.width();
    orbitAngle = angle;
    cullable = false;
    placeOnOrbit();
}

void enemy08bullet::orbit() {
    orbitCentre = ownerEnemy->position();
    swing();
}

void enemy08bullet::release() {
    // Takes the last position and forgets the enemy in one step. `orbit` must not be called after
    // this, as it reads the pointer.
    orbitCentre = std::exchange(ownerEnemy, nullptr)->position();
    released = true;
}

void enemy08bullet::loop() {
    if (!released)
        return;
    // Grows per call, not per second: 1.8 points a frame in a window 600 wide.
    orbitRadius = static_cast<float>(orbitRadius + 0.003 * windowSize().width);
    swing();
    // Until it is a window's height from the centre, the spiral may still swing back into view.
    if (distance(position(), orbitCentre) >= windowSize().height)
        cullable = true;
}

void enemy08bullet::swing() {
    // Arc length over radius gives the angle: 5 points at radius 50 turn it by 0.1 radians, at 100
    // by 0.05. It turns more slowly as the spiral widens. The radius must not be zero.
    orbitAngle = static_cast<float>(orbitAngle + kOrbitPointsPerFrame / orbitRadius);
    placeOnOrbit();
}

void enemy08bullet::placeOnOrbit() {
    setPosition(orbitCentre + Vec2{std::cos(orbitAngle), std::sin(orbitAngle)} * orbitRadius);
}

} // namespace cirrus
