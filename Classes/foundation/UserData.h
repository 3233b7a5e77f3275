#pragma once

#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/Singletons.h"

#include <string>

namespace cirrus {

class ZVSelHeroLayer;
class ZVSelLvLayer;
class ZVShop;

/// The player's current choices and the few values that screens share. All sound goes through it, so that
/// the two switches hold everywhere.
class UserData {
public:
    static UserData* SharedUserData() { return Singletons::get<UserData>(); }

    UserData();

    int getSelHero() const { return selHero; }
    void saveSelHero(int pilot);

    void PlayMusic(std::string_view file) const;
    void PlayEffect(std::string_view file) const;
    /// Toggles the music; switching it on plays this file.
    void SetMusic(std::string_view file);
    /// Toggles the effects.
    void SetSound();

    bool isTutorial() const { return curLv == kTestLv; }

    ZVSelLvLayer* selLvLayer = nullptr;
    ZVShop* shopLayer = nullptr;
    ZVSelHeroLayer* selHeroLayer = nullptr;

    int curLv = 1;
    int lossCount = 0;      ///< battles ended since the last win, that one included
    std::string serverTime; ///< 14 digits, once the ranking has brought it

    // Copies of the stored charges: whoever changes one writes both.
    int magnetCount;
    int doubleCoinCount;
    int protectCount;

    int musicOff;
    int soundOff;

private:
    int selHero;
};

/// Short for `*UserData::SharedUserData()`.
inline UserData& userData() {
    return *UserData::SharedUserData();
}

} // namespace cirrus
