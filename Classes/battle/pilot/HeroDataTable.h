#pragma once

#include "Classes/battle/bullet/BulletDataTable.h"
#include "Classes/foundation/Campaign.h"

#include <string_view>

namespace cirrus {

inline constexpr int kTopAttackLevel = 5;

/// A pilot at one upgrade level.
struct HeroDataStruct {
    float maxLife = 0;
    int atkLevel = 0; ///< at the start of a battle
    int heroType = 0;
    kBulletType bulletType = kBulletHero1;
    float fireInterval = 0; ///< seconds
    int attack = 0;         ///< added to the damage of each of her bullets
    int bombNum = 0;        ///< special attacks in every battle, on top of the stored ones
    int friendPlaneNum = 0; ///< escort calls, likewise
    int attribute5 = 0;     ///< shown at pilot select; the battle doesn't read it
    std::string_view name;
};

/// The stats of a pilot, from 1, at an upgrade level, from 0. A number out of range counts as the nearest.
HeroDataStruct HeroDataTable(int pilot, int upgradeLevel);

} // namespace cirrus
