#pragma once

#include "Classes/foundation/Prelude.h"

#include <array>

namespace cirrus {

/// The ten enemies, named after the way they fight.
enum kEnemy : int {
    kEnemyTwinGun,   ///< two aimed shots
    kEnemyScout,     ///< one aimed shot; light
    kEnemyOrbiter,   ///< seven bullets circle it
    kEnemyCrossfire, ///< bursts of crossing pairs
    kEnemyFighter,   ///< one aimed shot; sturdier
    kEnemyDrone,     ///< unarmed
    kEnemyBomber,    ///< six shots over the bottom edge
    kEnemyGunship,   ///< bursts straight down, with side shots
    kEnemyCruiser,   ///< a fan of ten
    kEnemyStar,      ///< bursts into bullets when it goes
};

inline constexpr int kEnemyKindCount = 10;

/// How an enemy flies. A value without a name flies as `kMoveSwayRight`.
enum kEnemyMove : int {
    kMoveWaveAcross = 0, ///< to the right, swinging down and up
    kMoveSway = 1,       ///< as `kMoveSwayRight`
    kMoveSwayRight = 2,  ///< down, swinging right first
    kMoveSwayLeft = 3,   ///< down, swinging left first
    kMoveSwayAttack = 4, ///< as `kMoveSwayRight`
    kMoveLine = 5,       ///< straight, as far as the target
    kMoveThrough = 6,    ///< straight through the target and out of the window
    kMoveLineAttack = 7, ///< as `kMoveLine`
    kMoveHover = 8,      ///< to the target, where it lingers until its tenth second
    kMoveStrike = 9,     ///< brakes past the target, fires once and climbs away
    kMoveDive = 13,      ///< as `kMoveLine`, but steeper and faster by a random share
};

/// A flight. The swinging patterns start their phase, in degrees, from a target field: `kMoveWaveAcross` from
/// `targetY`, the others from `targetX`.
struct MoveStruct {
    kEnemyMove type = kMoveSwayRight;
    float amplitude = 0;
    float targetX = 0;
    float targetY = 0;

    friend bool operator==(const MoveStruct&, const MoveStruct&) = default;
};

/// How many items of the kinds 0, 1 and 2 a killed enemy leaves.
using ItemCounts = std::array<int, 3>;

/// One scripted spawn.
struct AddEnemyStruct {
    float time = 0; ///< on the level clock
    Vec2 position;
    kEnemy type = kEnemyTwinGun;
    int life = 0; ///< before the level scales it
    ItemCounts itemCount{};
    MoveStruct move;

    friend bool operator==(const AddEnemyStruct&, const AddEnemyStruct&) = default;
};

} // namespace cirrus
