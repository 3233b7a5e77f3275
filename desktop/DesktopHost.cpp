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
    constexpr std::string_view kKey = "desktop.deviceId";
    if (store.get(kKey).empty()) {
        std::random_device random;
        store.set(kKey, fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random()));
        store.flush();
    }
    return store.get(kKey);
}

} // namespace desktop
