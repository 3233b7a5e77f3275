#pragma once

#include "Classes/battle/AddEnemyStruct.h"

#include <memory>

namespace cirrus {

class ZVBaseEnemy;

/// An enemy's flight, from where the enemy stands when it is made. It moves by so many points a frame.
class EnemyBaseMove {
public:
    static std::unique_ptr<EnemyBaseMove> baseMove(const MoveStruct& move, ZVBaseEnemy& enemy);

    virtual ~EnemyBaseMove() = default;

    /// One step, unless the flight is over.
    void moveLoop(float dt) {
        if (!IsMoveFinished())
            advance(dt);
    }

    virtual bool IsMoveFinished() const = 0;

protected:
    explicit EnemyBaseMove(ZVBaseEnemy& moved) : enemy(moved) {}

    virtual void advance(float dt) = 0;

    /// Moves the enemy, and turns it the way it went.
    void flyBy(Vec2 offset);
    /// Turns the enemy away from a point, unless it keeps its facing.
    void MoveRotation(Vec2 previous);

    ZVBaseEnemy& enemy;
};

} // namespace cirrus
