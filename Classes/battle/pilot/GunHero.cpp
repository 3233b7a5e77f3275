/*
 * Turns the ticks of a pilot's gun into volleys, a muzzle flash and a sound, and holds the firing
 * patterns of three pilots. HeroFire counts the ticks of a cycle and hands each volley to the
 * pilot's heroFireByAtkLv, which picks a pattern by attack level and builds it from columns,
 * straight shots, mirrored pairs and fans. The flash has to be made in heroInit, after the
 * fighter's picture, because it is placed by her size and the first volley already uses it.
 */
#include "Classes/battle/pilot/GunHero.h"

#include "Classes/battle/Angles.h"
#include "Classes/battle/Looks.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr std::initializer_list<float> kNarrowPair{-0.25f, 0.25f};
constexpr std::initializer_list<float> kWidePair{-0.5f, 0.5f};
constexpr std::initializer_list<float> kFanOfFour{-0.5f, -1 / 6.0f, 1 / 6.0f, 0.5f};

/// How far up a bullet is sent.
float range(const Node& bullet) {
    // From any height inside the window, a bullet sent this far ends above the top edge.
    return windowSize().height + bullet.height();
}

} // namespace

void GunHero::HeroFire() {
    // With 3 volleys in 6 ticks, ticks 1 to 3 fire, 4 and 5 rest, and 6 plays the sound and starts
    // over.
    if (++fireCount <= volleyTicks) {
        PlayFireEffect();
        heroFireByAtkLv();
    } else if (fireCount >= cycleTicks) {
        fireCount = 0;
        heroPlayEffect();
    }
}

void GunHero::addMuzzleFlash(float heightShare, float scale, Color colour) {
    fireEffect = addAt(Sprite::fromFrame("effect_hero03_bullet.png"), size().at(0.5f, heightShare), -1);
    fireEffect->setScale(scale);
    fireEffect->setColor(colour);
    fireEffect->setOpacity(0);
}

void GunHero::PlayFireEffect() {
    // Ticks can come 0.05 seconds apart, when the last fade of 0.08 is still running and would go
    // on dimming the new flash.
    fireEffect->stopActions();
    fireEffect->setOpacity(kOpaque);
    fireEffect->setRotation(randomFraction() * 360);
    fireEffect->run(act::fadeOut(0.08f));
}

void GunHero::heroPlayEffect() const {
    if (!isOver)
        userData().PlayEffect("attack.mp3");
}

ZVBulletBase* GunHero::loadBullet(int level) const {
    return registry().bulletControl->createBullet(heroData.bulletType, position(), level);
}

ZVBulletBase* GunHero::fireAhead(Calibre calibre, float wing, float lean) const {
    ZVBulletBase* bullet = loadBullet(calibre);
    bullet->setX(x() + wing * width());
    // With a wing and lean of 0.5, a pilot 100 wide and a bullet 20 wide, the bullet starts 50 to
    // her right and ends 10 further right.
    bullet->flyTo(bullet->position() + Vec2{lean * bullet->width(), range(*bullet)}, position());
    return bullet;
}

void GunHero::firePair(Calibre calibre, float wing, float lean) const {
    fireAhead(calibre, -wing, -lean);
    fireAhead(calibre, wing, lean);
}

void GunHero::fireFan(Calibre calibre, std::initializer_list<float> strays) const {
    for (const float stray : strays) {
        ZVBulletBase* bullet = loadBullet(calibre);
        // The stray is reached only at the end of the flight: a share of 0.5 in a window 640 wide
        // leads 320 to the right.
        const Vec2 flight{stray * windowSize().width, range(*bullet)};
        bullet->setRotation(leanOf(flight));
        bullet->flyTo(position() + flight);
    }
}

void ZVHero01::heroInit() {
    setFighter("hero_1.png");
    addMuzzleFlash(0.6f, 1.3f, {255, 0, 255});
}

void ZVHero01::heroFireByAtkLv() {
    switch (heroData.atkLevel) {
    case 0: fireColumns(2); break;
    case 1: fireColumns(3); break;
    case 2:
        firePair(Big, 0, 0.5f);
        fireFan(Small, kWidePair);
        break;
    case 3: fireFan(Small, kFanOfFour); break;
    case 4:
        firePair(Big, 0, 0.5f);
        fireFan(Small, kFanOfFour);
        break;
    default: firePair(Big, 0.25f, 0.5f); fireFan(Small, kFanOfFour);
    }
}

// Each bullet slides out to its column before it rises.
void ZVHero01::fireColumns(int count) const {
    for (int i = 0; i < count; ++i) {
        ZVBulletBase* bullet = loadBullet(heroData.atkLevel);
        // The columns spread over half the bullets' joint width: three bullets 20 wide get a span
        // of 30 and stand at -15, 0 and 15 from her. The count must be at least 2, since the gaps
        // divide by one less.
        const float span = static_cast<float>(count) * bullet->width() / 2;
        const Vec2 foot{x() - span / 2 + static_cast<float>(i) * span / static_cast<float>(count - 1), y()};
        const Vec2 top{foot.x, windowSize().height + bullet->height() / 2};
        bullet->run(act::sequence(act::moveTo(bullet->secondsFor(distance(position(), foot)), foot),
                                  act::moveTo(bullet->secondsFor(distance(foot, top)), top)));
    }
}

void ZVHero03::heroInit() {
    setFighter("hero_2.png");
    addMuzzleFlash(0.5f, 1, kWhite);
}

void ZVHero03::heroFireByAtkLv() {
    switch (heroData.atkLevel) {
    case 0:
    case 1:
        fireAhead(Small, 0, 0);
        fireFan(Big, heroData.atkLevel == 0 ? kNarrowPair : kWidePair);
        break;
    case 2:
        firePair(Small, 0.25f, 0.5f);
        fireFan(Big, kWidePair);
        break;
    case 3: fireFan(Big, kFanOfFour); break;
    case 4:
        firePair(Small, 0.5f, 0);
        fireFan(Big, {-0.5f, 0.5f, 0});
        break;
    default:
        for (const float wing : {-0.5f, 0.5f})
            fireAhead(Small, wing, 0)->run(spin(120));
        fireFan(Big, {-0.5f, -0.25f, 0, 0.25f, 0.5f});
    }
}

void ZVHero04::heroInit() {
    setFighter("hero_4.png");
    addMuzzleFlash(0.5f, 1.3f, {255, 255, 0});
}

void ZVHero04::heroFireByAtkLv() {
    firePair(Big, 0, 0.5f);
    // Each wing sends one small bullet leaning left and one leaning right, four in all beside the
    // two big pairs.
    for (const float wing : {-0.5f, 0.5f})
        for (const float lean : {-0.5f, 0.5f})
            fireAhead(Small, wing, lean);
    fireFan(Big, kWidePair);
}

} // namespace cirrus
