#pragma once

#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"

#include <array>

namespace cirrus {

/// One row of the shop.
struct ShopItem {
    int buyKind; ///< its number in the names of its pictures
    const StoredInt* stock;
    int buyNum; ///< how many one purchase gives
    int price;
    int UserData::*battleCopy = nullptr; ///< where the battle reads the stock, if not from the store

    bool isBigPack() const { return buyNum > 3; }
    bool isFull() const { return stock->read() > 98; }
};

inline constexpr std::array<ShopItem, 8> ShopItemTable{{
    {2, &stored::bombs, 3, 5000},
    {3, &stored::escortCalls, 3, 500},
    {4, &stored::lives, 3, 1000},
    {5, &stored::lives, 9, 2000},
    {6, &stored::revives, 3, 2000},
    {7, &stored::revives, 10, 4000},
    {8, &stored::shieldCharges, 1, 1000, &UserData::protectCount},
    {9, &stored::magnetCharges, 1, 1000, &UserData::magnetCount},
}};

} // namespace cirrus
