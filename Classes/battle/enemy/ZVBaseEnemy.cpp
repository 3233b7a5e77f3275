/*
 * Sets up an enemy from its record and runs it frame by frame: fire timer, flight, then hurt
 * flash. `init` must come before the first `updata`, which dereferences the flight made there.
 */
#include "Classes/battle/enemy/ZVBaseEnemy.h"

#include "Classes/battle/Balance.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/pilot/ZVBaseHero.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr float kNewcomerSeconds = 0.5f;

} // namespace

ZVBaseEnemy::ZVBaseEnemy(std::string_view frame, Facing facing) : noRotation(facing == Facing::Fixed) {
    setFrame(frame);
    addShadow(*this, kEnemyShadowScale);
}

void ZVBaseEnemy::init(const AddEnemyStruct& record) {
    enemyData = record;
    // Follows the copy of the record, which would otherwise put the unscaled life back.
    score = enemyData.life = scaledLife(record.life, userData().curLv);
    bulletType = bulletTypeOf(record.type);
    setPosition(record.position);
    // Made last, since a flight with a target takes its start from the enemy's position.
    enemyMove = EnemyBaseMove::baseMove(record.move, *this);
}

void ZVBaseEnemy::updata(float dt) {
    aliveTime += dt;
    fireLoop(dt);
    enemyMove->moveLoop(dt);
    hurtFlash.advance(*this, dt);
}

void ZVBaseEnemy::fireLoop(float dt) {
    fireTime -= dt;
    if (fireTime > 0)
        return;
    fire(registry().hero->position());
    // At tier 1 the next shot comes after 3 to 5 seconds, at tier 3 after 1 to 3. A tier of zero
    // would give an endless wait.
    fireTime = 2 * randomFraction() + 3 / static_cast<float>(registry().game->tier);
}

bool ZVBaseEnemy::enemyHurtAndIsDie(int damage) {
    if (aliveTime < kNewcomerSeconds)
        return false;
    enemyData.life -= damage;
    hurtFlash.start(*this);
    return enemyData.life < 0;
}

ZVBulletBase* ZVBaseEnemy::loadBullet(float widthsToRight) const {
    return registry().bulletControl->createEnemyBullet(bulletType, position() + size().at(widthsToRight, 0));
}

} // namespace cirrus
