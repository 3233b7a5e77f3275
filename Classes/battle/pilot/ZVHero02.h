#pragma once

#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {

/// Pimsey: a beam that ends at the lowest target ahead of her. The bullets that ride it do the damage.
class ZVHero02 final : public ZVBaseHero {
public:
    void heroLoop(float dt) override;
    void ChangeAtkLv(int n) override;

private:
    void heroInit() override { setFighter("hero_3.png"); }
    void HeroFire() override;
    void onVisibilitySet() override;

    /// The enemy that stops the beam, or else the boss, or null.
    const Node* laserTarget() const;
    void flickerLaser();
    void endLaserAt(float top);
    void stretchLaserTo(float top);
    /// 0, 1 or 2: her bullets and sparks grow with every second attack level.
    float growth() const;

    Ref<Sprite> laser; // a child of the bullet layer, from her first update on
};

} // namespace cirrus
