#pragma once

#include <array>

namespace cirrus {

/// The kinds of bullet: the enemies' nine styles, the boss's own, the pilots', two fast ones and the
/// escorts'.
enum kBulletType : int {
    kBulletEnemy1,
    kBulletEnemy2,
    kBulletEnemy3,
    kBulletEnemy4,
    kBulletEnemy5,
    kBulletEnemy6,
    kBulletEnemy7,
    kBulletEnemy8,
    kBulletEnemy9,
    kBulletBoss,
    kBulletHero1,
    kBulletHero2,
    kBulletHero3,
    kBulletHero4,
    kBulletFast,
    kBulletFastHeavy,
    kBulletEscort,
};

/// The properties of a kind of bullet.
struct BulletDataStruct {
    kBulletType type = kBulletEnemy1;
    int damage = 0;   ///< a pilot adds her attack to it
    float speed = 0;  ///< points per second
    bool cull = true; ///< it may be removed once it has left the field
};

/// One row for each kind.
inline constexpr auto BulletDataTable = std::to_array<BulletDataStruct>({
    {kBulletEnemy1, 1, 200},
    {kBulletEnemy2, 1, 200},
    {kBulletEnemy3, 1, 200},
    {kBulletEnemy4, 1, 200},
    {kBulletEnemy5, 1, 200},
    {kBulletEnemy6, 1, 200},
    {kBulletEnemy7, 1, 200},
    {kBulletEnemy8, 1, 200},
    {kBulletEnemy9, 1, 200},
    {kBulletBoss, 1, 200},
    {kBulletHero1, 0, 1400},
    {kBulletHero2, 0, 1600},
    {kBulletHero3, 0, 1200},
    {kBulletHero4, 0, 1600},
    {kBulletFast, 1, 1400},
    {kBulletFastHeavy, 2, 1400},
    {kBulletEscort, 3, 1300},
});

} // namespace cirrus
