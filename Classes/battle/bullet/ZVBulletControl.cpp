/*
 * Both sides' bullets are created here into two separate lists that share one sprite batch, and
 * the frame loop drops those that have left the field. Clearing the enemy's list can first leave a
 * crystal where each bullet was.
 */
#include "Classes/battle/bullet/ZVBulletControl.h"

#include "Classes/battle/item/ZVItemControl.h"

namespace cirrus {
namespace {

/// Above the pilot's own fire, which must never hide what can hurt her.
constexpr int kZEnemyBullets = 1;

} // namespace

ZVBulletBase* ZVBulletControl::createBullet(kBulletType kind, Vec2 p, int level) {
    return enlistAt(bulletArray, *batchNode, ZVBulletBase::bullet(level + 1, kind), p);
}

ZVBulletBase* ZVBulletControl::createEnemyBullet(kBulletType kind, Vec2 p) {
    ZVBulletBase* bullet =
        enlistAt(enemyBulletArray, *batchNode, ZVBulletBase::bullet(0, kind), p, kZEnemyBullets);
    bullet->setPaused(registry().isPause); // A missile can burst a star during a pause.
    return bullet;
}

void ZVBulletControl::clearEnemyBullets() {
    // The member list is emptied before the first bullet is detached, so code that runs meanwhile
    // finds no half-cleared list. The old list keeps its references until the loop ends.
    for (const Ref<ZVBulletBase>& bullet : std::exchange(enemyBulletArray, {}))
        bullet->removeFromParent();
}

void ZVBulletControl::turnEnemyBulletsToCrystals() {
    for (const Ref<ZVBulletBase>& bullet : enemyBulletArray)
        registry().itemControl->createItem(kItemCrystal, bullet->position());
    // Comes last, because the crystals take their places from the bullets still listed.
    clearEnemyBullets();
}

void ZVBulletControl::blletCtrlLoop() {
    delBulletsIf([](const ZVBulletBase& bullet) { return bullet.bulletMoveBack(); });
    delEnemyBulletsIf([](const ZVBulletBase& bullet) { return bullet.cullable && bullet.bulletMoveBack(); });
}

void ZVBulletControl::PauseBullet() {
    setAllPaused(enemyBulletArray, true);
    setAllPaused(bulletArray, true);
}

void ZVBulletControl::ResumeBullet() {
    setAllPaused(enemyBulletArray, false);
    setAllPaused(bulletArray, false);
}

} // namespace cirrus
