#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"
#include "Classes/battle/bullet/ZVBulletBase.h"

namespace cirrus {

/// The layer of both sides' bullets, and of the pilots' special attacks.
class ZVBulletControl : public Layer {
public:
    static Ref<ZVBulletControl> bulletctrl() { return make<ZVBulletControl>(); }

    /// A bullet of the pilot or an escort, at picture level `level` + 1.
    ZVBulletBase* createBullet(kBulletType kind, Vec2 p, int level);
    ZVBulletBase* createEnemyBullet(kBulletType kind, Vec2 p);
    void delBullet(ZVBulletBase& bullet) { dismiss(bulletArray, bullet); }
    void delEnemyBullet(ZVBulletBase& bullet) { dismiss(enemyBulletArray, bullet); }

    /// Removes the pilot's side's bullets that pass a test.
    template <class Test>
    void delBulletsIf(Test test) {
        for (const Ref<ZVBulletBase>& bullet : those(bulletArray, test))
            delBullet(*bullet);
    }

    template <class Test>
    void delEnemyBulletsIf(Test test) {
        for (const Ref<ZVBulletBase>& bullet : those(enemyBulletArray, test))
            delEnemyBullet(*bullet);
    }

    void clearEnemyBullets();
    /// Replaces every enemy bullet by a coin crystal.
    void turnEnemyBulletsToCrystals();

    /// Removes the bullets that have left the field.
    void blletCtrlLoop();

    // Missiles are in neither list, and fly on through a pause.
    void PauseBullet();
    void ResumeBullet();

    /// Launches the special attack of the pilot who is flying.
    void CreateMissile();
    void Missile1();
    void Missile2();
    void Missile3();
    void Missile4();

    const Actors<ZVBulletBase>& bullets() const { return bulletArray; }
    const Actors<ZVBulletBase>& enemyBullets() const { return enemyBulletArray; }

private:
    Actors<ZVBulletBase> bulletArray;
    Actors<ZVBulletBase> enemyBulletArray;
    SpriteBatch* batchNode = add(SpriteBatch::fromFile(kBattleTexture));
    Registration<ZVBulletControl> registration{registry().bulletControl, this};
};

} // namespace cirrus
