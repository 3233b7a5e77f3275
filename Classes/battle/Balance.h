#pragma once

#include "Classes/battle/AddEnemyStruct.h"
#include "Classes/battle/bullet/BulletDataTable.h"
#include "Classes/foundation/Campaign.h"

#include <algorithm>

// How tough the opponents are, what they fire, and what they are worth.

namespace cirrus {

inline constexpr std::array<int, kEnemyKindCount> EnemyLifeTable{15, 7, 7, 50, 10, 4, 70, 250, 150, 1};
inline constexpr std::array<int, kEnemyKindCount> EnemyCoinTable{6, 2, 3, 4, 5, 1, 7, 8, 9, 2};
inline constexpr std::array<kBulletType, kEnemyKindCount> EnemyBulletTable{
    kBulletEnemy5, kBulletEnemy6, kBulletEnemy8, kBulletEnemy9, kBulletEnemy1,
    kBulletEnemy8, kBulletEnemy8, kBulletEnemy3, kBulletEnemy1, kBulletEnemy2};

/// The bosses come round again after so many levels.
inline constexpr int kBossCount = 9;
inline constexpr std::array<int, kBossCount> BossLifeTable{1000, 1500, 2000, 2500, 2500,
                                                           3000, 4000, 5000, 6000};
inline constexpr std::array<int, kBossCount> BossCoinTable{10, 15, 20, 25, 25, 30, 40, 50, 60};

// clang-format off
inline constexpr std::array<float, kLevelCount> LvLifeRateTable{
    0.5f, 0.5f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 1.5f,
    2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f,
    4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 5.0f, 5.2f, 5.4f, 5.6f, 5.8f,
    6.0f, 6.2f, 6.4f, 6.6f, 6.8f, 7.0f, 7.2f, 7.4f, 7.6f, 7.8f,
    8.0f, 8.2f, 8.4f, 8.6f, 8.8f, 9.0f, 9.2f, 9.6f};
// clang-format on

constexpr bool isKnownEnemy(kEnemy kind) {
    return kind >= 0 && kind < kEnemyKindCount;
}

constexpr int baseLifeOf(kEnemy kind) {
    return EnemyLifeTable[isKnownEnemy(kind) ? kind : kEnemyTwinGun];
}

constexpr kBulletType bulletTypeOf(kEnemy kind) {
    return EnemyBulletTable[isKnownEnemy(kind) ? kind : kEnemyTwinGun];
}

/// The coin crystals that a killed enemy leaves.
constexpr int crystalsOf(kEnemy kind) {
    constexpr int kForUnknownKinds = 600;
    return isKnownEnemy(kind) ? EnemyCoinTable[kind] : kForUnknownKinds;
}

/// Which boss a level has, from 0.
constexpr int bossIndexOf(int level) {
    return (std::max(level, 1) - 1) % kBossCount;
}

/// A base life as a level scales it. The tutorial counts as level 1.
constexpr int scaledLife(int baseLife, int level) {
    return static_cast<int>(static_cast<float>(baseLife) *
                            LvLifeRateTable[std::clamp(level, 1, kLevelCount) - 1]);
}

} // namespace cirrus
