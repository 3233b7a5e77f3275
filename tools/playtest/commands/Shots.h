#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// A launch of the game that saves what it shows into one folder.
class PhotoShoot : public Harness {
public:
    /// `stored` is what the player has on top of the setup's store.
    PhotoShoot(const HarnessSetup& settings, std::filesystem::path pictureFolder,
               MemoryStore::Values stored = {})
        : Harness(withStored(settings, std::move(stored))), folder(std::move(pictureFolder)) {}

    /// Saves the present frame as NAME.png, where the name says what it shows, as in "shop-purchase".
    void shoot(std::string_view name) { saveScreenshot(folder / fmt::format("{}.png", name)); }

private:
    static HarnessSetup withStored(HarnessSetup settings, MemoryStore::Values stored) {
        stored.merge(settings.stored);
        settings.stored = std::move(stored);
        return settings;
    }

    std::filesystem::path folder;
};

/// Reaches every screen, dialog and guide of the game, and saves a picture of each.
void shootAllScreens(const HarnessSetup& setup, const std::filesystem::path& folder);

} // namespace cirrus::playtest
