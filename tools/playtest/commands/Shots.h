#pragma once

#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {

/// What is done with each screen that the route reaches, given the name that says what it shows, as in
/// "shop-purchase": saving a picture of it, or measuring it.
using Camera = std::function<void(Harness&, std::string_view name)>;

/// Saves the present frame as NAME.png into the folder, which it makes if need be.
Camera savingInto(std::filesystem::path folder);

/// A launch of the game that hands what it shows to a camera.
class PhotoShoot : public Harness {
public:
    /// `stored` is what the player has on top of the setup's store.
    PhotoShoot(const HarnessSetup& settings, Camera onShot, MemoryStore::Values stored = {})
        : Harness(withStored(settings, std::move(stored))), camera(std::move(onShot)) {}

    void shoot(std::string_view name) { camera(*this, name); }

private:
    static HarnessSetup withStored(HarnessSetup settings, MemoryStore::Values stored) {
        stored.merge(settings.stored);
        settings.stored = std::move(stored);
        return settings;
    }

    Camera camera;
};

/// Reaches every screen, dialog and guide of the game, and shows each to the camera.
void shootAllScreens(const HarnessSetup& setup, const Camera& camera);

} // namespace cirrus::playtest
