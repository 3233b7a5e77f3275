/*
 * Draws a standing beam and sends bullets up along it. Each visible tick stretches the beam from
 * the fighter to the top of the window; in battle, a target ahead then cuts it short and the
 * bullets past the cut are removed. The beam hangs in the bullet layer, so its position and
 * visibility have to be copied from the fighter.
 */
#include "Classes/battle/pilot/ZVHero02.h"

#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/effect/ZVBombControl.h"

namespace cirrus {
namespace {

constexpr int kStrongBeamLevel = 2;
constexpr std::uint8_t kBulletOpacity = 150;

} // namespace

void ZVHero02::HeroFire() {
    ZVBulletBase* bullet =
        registry().bulletControl->createBullet(heroData.bulletType, position(), heroData.atkLevel);
    bullet->stopActions();
    // At attack level 3 the growth is 1, which makes the scale 1.5.
    bullet->setScale(growth() + 0.5f);
    bullet->setOpacity(kBulletOpacity);
    bullet->flyTo({x(), windowSize().height + bullet->height() / 2});
}

void ZVHero02::heroLoop(float dt) {
    if (!isVisible())
        return;
    if (!laser) {
        laser = registry().bulletControl->add(Sprite::fromFrame("bullet_hero_03_1.png"), -1);
        // With the anchor at the bottom middle, the beam's foot stays on the fighter and scaling
        // lengthens it upwards only.
        laser->setAnchor({0.5f, 0});
    }
    laser->setPosition(position());
    // Full length again on each tick, which undoes the last cut once its target is gone.
    stretchLaserTo(windowSize().height);

    if (registry().gameState < kGameStateBattle) {
        ZVBaseHero::heroLoop(dt);
        flickerLaser();
        return;
    }

    flickerLaser();
    const Node* target = laserTarget();
    ZVBaseHero::heroLoop(dt);
    laser->setFlippedX(!laser->isFlippedX());
    if (target)
        endLaserAt(target->y());
}

void ZVHero02::flickerLaser() {
    // At attack level 2 the width factor wavers between 1.2 and 1.6.
    laser->setScaleX(randomFraction() * 0.4f + 0.6f + static_cast<float>(heroData.atkLevel) * 0.3f);
}

const Node* ZVHero02::laserTarget() const {
    float lowest = windowSize().height;
    const auto lowestOf = [&](const auto& crafts) {
        const Node* found = nullptr;
        for (const auto& craft : crafts) {
            // A craft is hit when it overlaps the beam sideways: a beam 40 wide and a craft 100
            // wide at scale 0.5 reach 20 + 25 = 45 points.
            const float reach = laser->width() / 2 + craft->width() * craft->scale() / 2;
            if (craft->y() >= y() && craft->y() < lowest && std::abs(craft->x() - x()) < reach) {
                lowest = craft->y();
                found = craft.get();
            }
        }
        return found;
    };
    const Node* laserEnemy = lowestOf(registry().lvLayer->enemies());
    const Node* laserBoss = lowestOf(registry().lvLayer->bosses());
    return laserEnemy ? laserEnemy : laserBoss;
}

void ZVHero02::endLaserAt(float top) {
    registry().bombControl->createBomb(kBombLaserSpark, {x(), top})->setScale(growth() + 1);
    stretchLaserTo(top);
    // Without this, bullets already beyond the target would fly on and show above the end of the
    // beam.
    registry().bulletControl->delBulletsIf([&](const ZVBulletBase& bullet) {
        return bullet.bulletData.type == kBulletHero2 && bullet.y() > top;
    });
}

void ZVHero02::stretchLaserTo(float top) {
    laser->setScaleY((top - y()) / laser->height());
}

float ZVHero02::growth() const {
    return std::floor(static_cast<float>(heroData.atkLevel) / 2);
}

void ZVHero02::ChangeAtkLv(int n) {
    ZVBaseHero::ChangeAtkLv(n);
    if (laser && heroData.atkLevel >= kStrongBeamLevel)
        laser->setFrame("bullet_hero_03_2.png");
}

void ZVHero02::onVisibilitySet() {
    if (laser)
        laser->setVisible(isVisible());
}

} // namespace cirrus
