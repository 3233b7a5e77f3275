/*
 * Reads the stored choices and charges once, on construction, and then answers from memory; its
 * setters change the copy and write it through to the store. Both switches hold 1 for off and 0
 * for on.
 */
#include "Classes/foundation/UserData.h"

#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/StoredValues.h"

namespace cirrus {

UserData::UserData()
    : magnetCount(stored::magnetCharges.read()), doubleCoinCount(stored::doubleCoinCharges.read()),
      protectCount(stored::shieldCharges.read()), musicOff(stored::musicOff.read()),
      soundOff(stored::soundOff.read()), selHero(stored::selectedPilot.read()) {
    // A number that was never saved reads as 0, which selects pilot 1.
    if (selHero < 1 || selHero > kPilotCount)
        saveSelHero(1);
}

void UserData::saveSelHero(int pilot) {
    selHero = pilot;
    stored::selectedPilot.save(pilot);
}

void UserData::PlayMusic(std::string_view file) const {
    if (musicOff != 1)
        platform().audio.playMusic(assets().locate(file));
}

void UserData::PlayEffect(std::string_view file) const {
    if (soundOff != 1)
        platform().audio.playEffect(assets().locate(file));
}

void UserData::SetMusic(std::string_view file) {
    // Flipped before the call below, because `PlayMusic` stays silent while this is 1.
    musicOff = musicOff == 0 ? 1 : 0;
    if (musicOff == 0)
        PlayMusic(file);
    else
        platform().audio.stopMusic();
    stored::musicOff.save(musicOff);
}

void UserData::SetSound() {
    soundOff = soundOff == 0 ? 1 : 0;
    stored::soundOff.save(soundOff);
}

} // namespace cirrus
