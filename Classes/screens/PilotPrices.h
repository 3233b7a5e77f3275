#pragma once

#include "Classes/foundation/Campaign.h"

#include <array>
#include <string_view>

namespace cirrus {

/// The coins that raise any pilot from an upgrade level to the next; nothing at the top.
inline constexpr std::array<int, kTopUpgradeLevel + 1> HeroUpgradeCostTable{1000, 2000, 3000, 4000, 5000,
                                                                            6000, 7000, 8000, 9000, 0};

/// How a locked pilot is won.
struct HeroUnlockRule {
    static constexpr int kNeverFree = -1;

    int price;
    int freeAtLevel; ///< she is given away while exactly this is the highest unlocked level
    bool confirmsPurchase;
    std::string_view offer;
};

/// For pilots 2 to 4. The first is never locked.
constexpr HeroUnlockRule unlockRuleOf(int pilot) {
    constexpr std::array<HeroUnlockRule, kPilotCount - 1> kRules{{
        {40000, levelAfterPage(1), true,
         "Pass the mission 1 to unlock,use the 40000 coins to unlock immediately?\n"
         "HP:  4    ATK:  8\nEscort:     0    Bomb:      1"},
        {60000, levelAfterPage(2), true,
         "Pass the mission 2 to unlock,use the 60000 coins to unlock immediately?\n"
         "HP:  4    ATK:  9\nEscort:     1    Bomb:      1"},
        {80000, HeroUnlockRule::kNeverFree, false,
         "use the 80000 coins to unlock immediately?\n"
         "HP: 18    ATK: 18\nEscort:     3    Bomb:      3"},
    }};
    return kRules[pilot - 2];
}

} // namespace cirrus
