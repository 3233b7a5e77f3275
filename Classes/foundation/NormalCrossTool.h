#pragma once

#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/Singletons.h"

namespace cirrus {

/// Sends the game's codes to its host, and asks it for the device's id.
class NormalCrossTool {
public:
    static NormalCrossTool* getInstance() { return Singletons::get<NormalCrossTool>(); }
    static void releaseInstance() { Singletons::release<NormalCrossTool>(); }

    bool callExternal(HostText code, HostText argument = {}, HostText third = {},
                      HostText fourth = {}) const {
        return host.callExternal({std::move(code), std::move(argument), std::move(third), std::move(fourth)});
    }

    std::string getUDID() const { return host.getUDID(); }

private:
    Host& host = GameApplication::host();
};

/// Sends analytics events to the host.
class NormalAnalytics {
public:
    static NormalAnalytics* getInstance() { return Singletons::get<NormalAnalytics>(); }
    static void releaseInstance() { Singletons::release<NormalAnalytics>(); }

    bool event(const std::string& id, const std::string& value = "") const {
        return host.analytics(id, value);
    }

private:
    Host& host = GameApplication::host();
};

} // namespace cirrus
