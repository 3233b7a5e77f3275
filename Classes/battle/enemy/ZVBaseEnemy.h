#pragma once

#include "Classes/battle/Looks.h"
#include "Classes/battle/bullet/BulletDataTable.h"
#include "Classes/battle/enemy/EnemyBaseMove.h"

namespace cirrus {

class ZVBulletBase;

/// A scripted opponent: its life, its flight and its fire timer. The ten kinds add their looks and their
/// fire.
class ZVBaseEnemy : public Sprite {
public:
    /// A record of an unknown kind makes the first kind.
    static Ref<ZVBaseEnemy> createEnemy(const AddEnemyStruct& record);

    void updata(float dt);
    bool IsMoveFinished() const { return enemyMove->IsMoveFinished(); }

    /// Returns whether that killed it, which takes more damage than it has life. A newcomer can't be hurt.
    bool enemyHurtAndIsDie(int damage);

    /// One shot or volley at the pilot's position.
    virtual void fire(Vec2 /*point*/) {}
    /// Its last act, when the runner takes it off the field.
    virtual void onRemoved() {}

    AddEnemyStruct enemyData; ///< its record, but `life` is the current one
    int score = 0;            ///< the life it began with
    bool noRotation = false;

protected:
    enum class Facing { Turns, Fixed };

    explicit ZVBaseEnemy(std::string_view frame, Facing facing = Facing::Turns);

    virtual void init(const AddEnemyStruct& record);

    /// A bullet of its kind, so many of its widths to the right of its centre, and not yet flying.
    ZVBulletBase* loadBullet(float widthsToRight = 0) const;

private:
    void fireLoop(float dt);

    kBulletType bulletType = kBulletEnemy1;
    float aliveTime = 0;
    float fireTime = 1.5f;
    HurtFlash hurtFlash;
    std::unique_ptr<EnemyBaseMove> enemyMove;
};

} // namespace cirrus
