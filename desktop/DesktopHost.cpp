/*
 * Logs the game's calls to its host and acts on the exit code alone, which it passes to the
 * callback given by its owner.
 */
#include "desktop/DesktopHost.h"

#include "engine/core/Log.h"

#include <random>

namespace desktop {

bool DesktopHost::callExternal(const cirrus::HostCall& call) {
    engine::logLine("host code {}{}", call.code.value_or("none"), call.argument ? ", " + *call.argument : "");
    if (call.code == cirrus::kHostCodeExit)
        quit();
    return true;
}

bool DesktopHost::analytics(const std::string& id, const std::string& value) {
    engine::logLine("analytics event {}: {}", id, value);
    return true;
}

std::string DesktopHost::getUDID() {
    return cirrus::keptDeviceId(store, "desktop.deviceId", [] {
        // Four draws of eight hexadecimal digits each make an id of 32 digits.
        std::random_device random;
        return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    });
}

} // namespace desktop
