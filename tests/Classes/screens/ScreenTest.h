#pragma once

#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVTeachLayer.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A seasoned player on one screen.
template <class Screen>
struct Visit : Harness {
    explicit Visit(std::initializer_list<MemoryStore::Values::value_type> stored = {})
        : Harness({.stored = seasonedPlayer(stored)}) {
        reopen();
    }

    void reopen() {
        open(Screen::scene());
        wait(0.2f);
    }

    /// Taps where there is no button.
    void tapAside() { tap(windowSize().at(0.5f, 0.97f)); }

    /// Whether the screen is still there once a change of scene has had its time.
    bool stays() {
        wait(0.2f);
        return find<Screen>() != nullptr;
    }

    /// What the host has heard since it was last asked, each call as "code" or "code,argument".
    std::vector<std::string> takeHostCalls() {
        std::vector<std::string> heard;
        for (const HostCall& call : std::exchange(host.calls, {}))
            heard.push_back(*call.code + (call.argument ? "," + *call.argument : ""));
        return heard;
    }

    Navigator player{*this};
};

/// The first number on each of the boards.
inline int shownCoins() {
    return shownNumbers().front();
}

} // namespace cirrus::playtest
