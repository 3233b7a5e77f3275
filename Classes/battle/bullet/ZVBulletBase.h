#pragma once

#include "Classes/battle/bullet/BulletDataTable.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

class ZVBaseEnemy;

/// A bullet of either side. Whoever fires it sets it flying.
class ZVBulletBase : public Sprite {
public:
    /// From picture level 3 on, the pilots' bullets take their upgraded looks.
    static Ref<ZVBulletBase> bullet(int level, kBulletType type);

    /// Whether it has left the field, which ends a tenth below the top edge.
    bool bulletMoveBack() const;

    /// How long it takes over a distance.
    float secondsFor(float points) const { return points / bulletData.speed; }
    /// Sends it to a point at its speed.
    void flyTo(Vec2 target) { flyTo(target, position()); }
    /// The same, but it takes as long as it would from another point.
    void flyTo(Vec2 target, Vec2 timedFrom);
    /// Turns it along the line from `origin` through `aim`, and sends it a window's length beyond the aim.
    /// Returns that end of the line.
    Vec2 flyPast(Vec2 aim, Vec2 origin);
    /// Sends it so many points along an angle, in degrees anticlockwise from the right.
    void flyAlong(float degrees, float points, float speed);

    /// One frame of a flight that no action drives.
    virtual void loop() {}

    BulletDataStruct bulletData;
    bool cullable = true; ///< off while it may yet come back into the field

protected:
    virtual void init(int level) = 0;
};

/// `kBulletEnemy8`, the one style that can also orbit an enemy.
class enemy08bullet final : public ZVBulletBase {
public:
    /// Ties it to an enemy, at an angle in radians. The cull spares it until it has spiralled away.
    void beginOrbit(const ZVBaseEnemy& owner, float angle);
    /// One step around its enemy.
    void orbit();
    /// Lets it go, to spiral outward from where its enemy is now.
    void release();
    /// One step of that spiral, if it has been let go.
    void loop() override;

private:
    void init(int) override { setFrame("bullet_enemy_8.png"); }
    void swing();
    void placeOnOrbit();

    const ZVBaseEnemy* ownerEnemy = nullptr;
    Vec2 orbitCentre;
    float orbitAngle = 0;
    float orbitRadius = 0;
    bool released = false;
};

} // namespace cirrus
