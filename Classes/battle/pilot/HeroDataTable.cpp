/*
 * Looks up a pilot's stats at an upgrade level in constant tables and copies them into one struct.
 * Most numbers come from the pilot's own row, while the attack level at the start of a battle
 * comes from one list that all pilots share. The result is a copy, so a battle can change it
 * without touching the tables.
 */
#include "Classes/battle/pilot/HeroDataTable.h"

#include <algorithm>

namespace cirrus {
namespace {

using ByUpgrade = std::array<int, kTopUpgradeLevel + 1>;

struct Career {
    std::string_view name;
    kBulletType bulletType;
    float fireInterval;
    ByUpgrade maxLife;
    ByUpgrade attack;
    ByUpgrade bombNum;
    ByUpgrade friendPlaneNum;
    ByUpgrade attribute5;
};

// Indexed by upgrade level. It rises by one at every odd level, so level 3 starts a battle at 2
// and level 9 at 5.
constexpr ByUpgrade kAttackLevels{0, 1, 1, 2, 2, 3, 3, 4, 4, 5};

// The order is that of the pilot numbers, from 1. A list with too few numbers still compiles and
// is filled up with zeros, so a higher top level needs a new number in every list.
constexpr std::array<Career, kPilotCount> kCareers{{
    {.name = "Orvella",
     .bulletType = kBulletHero1,
     .fireInterval = 0.05f,
     .maxLife = {3, 4, 4, 5, 5, 6, 6, 7, 7, 8},
     .attack = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5},
     .bombNum = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     .friendPlaneNum = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
     .attribute5 = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5}},
    {.name = "Pimsey",
     .bulletType = kBulletHero2,
     .fireInterval = 0.08f,
     .maxLife = {4, 5, 5, 6, 6, 7, 7, 8, 8, 9},
     .attack = {8, 8, 9, 9, 10, 10, 11, 11, 12, 12},
     .bombNum = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2},
     .friendPlaneNum = {0, 1, 1, 2, 2, 2, 2, 2, 2, 2},
     .attribute5 = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5}},
    {.name = "Lunatra",
     .bulletType = kBulletHero3,
     .fireInterval = 0.12f,
     .maxLife = {4, 5, 5, 6, 6, 7, 7, 8, 8, 9},
     .attack = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
     .bombNum = {1, 2, 2, 3, 3, 3, 3, 3, 3, 3},
     .friendPlaneNum = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3},
     .attribute5 = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5}},
    {.name = "Kestrin",
     .bulletType = kBulletHero4,
     .fireInterval = 0.08f,
     .maxLife = {6, 7, 7, 8, 8, 9, 9, 10, 10, 11},
     .attack = {6, 6, 7, 8, 8, 8, 9, 9, 10, 10},
     .bombNum = {3, 4, 4, 5, 5, 5, 5, 5, 5, 5},
     .friendPlaneNum = {3, 3, 4, 4, 5, 5, 5, 5, 5, 5},
     .attribute5 = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
}};

} // namespace

HeroDataStruct HeroDataTable(int pilot, int upgradeLevel) {
    // Both numbers are brought into range before they index anything. Pilot 3 at level 5 reads
    // kCareers[2] and gets a life of 7, attack level 3, attack 5, three bombs and three escort
    // calls.
    const int type = std::clamp(pilot, 1, kPilotCount);
    const int level = std::clamp(upgradeLevel, 0, kTopUpgradeLevel);
    const Career& career = kCareers[type - 1];
    return {.maxLife = static_cast<float>(career.maxLife[level]),
            .atkLevel = kAttackLevels[level],
            .heroType = type,
            .bulletType = career.bulletType,
            .fireInterval = career.fireInterval,
            .attack = career.attack[level],
            .bombNum = career.bombNum[level],
            .friendPlaneNum = career.friendPlaneNum[level],
            .attribute5 = career.attribute5[level],
            .name = career.name};
}

} // namespace cirrus
