#pragma once

#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {

class ZVBulletBase;

/// A pilot who fires volleys in a cycle: some ticks of fire, a breath, and one tick for the sound.
class GunHero : public ZVBaseHero {
protected:
    /// The level at which a bullet is made.
    enum Calibre : int { Small = 1, Big = 4 };

    GunHero(int volleysPerCycle, int ticksPerCycle)
        : volleyTicks(volleysPerCycle), cycleTicks(ticksPerCycle) {}

    /// One volley, as the attack level has it.
    virtual void heroFireByAtkLv() = 0;

    void addMuzzleFlash(float heightShare, float scale, Color colour);

    ZVBulletBase* loadBullet(int level) const;
    /// Fires ahead, from so many of her widths to the right, to so many bullet widths right of that.
    ZVBulletBase* fireAhead(Calibre calibre, float wing, float lean) const;
    /// Fires that and its mirror image, the left one first.
    void firePair(Calibre calibre, float wing, float lean) const;
    /// Fires a slanting bullet for each share of the window's width that it is to stray to the right.
    void fireFan(Calibre calibre, std::initializer_list<float> strays) const;

private:
    void HeroFire() final;
    void PlayFireEffect();
    void heroPlayEffect() const;

    int volleyTicks;
    int cycleTicks;
    int fireCount = 0;
    Sprite* fireEffect = nullptr;
};

/// Orvella: quick, light fire that fans out as her attack level grows.
class ZVHero01 final : public GunHero {
public:
    ZVHero01() : GunHero(3, 6) {}

private:
    void heroInit() override;
    void heroFireByAtkLv() override;
    void fireColumns(int count) const;
};

/// Lunatra: slow, wide fans.
class ZVHero03 final : public GunHero {
public:
    ZVHero03() : GunHero(4, 6) {}

private:
    void heroInit() override;
    void heroFireByAtkLv() override;
};

/// Kestrin: eight bullets a volley, whatever her attack level.
class ZVHero04 final : public GunHero {
public:
    ZVHero04() : GunHero(7, 10) {}

private:
    void heroInit() override;
    void heroFireByAtkLv() override;
};

} // namespace cirrus
