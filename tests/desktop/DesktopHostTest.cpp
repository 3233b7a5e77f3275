/*
 * Drives a DesktopHost over a store in a scratch folder, to check which host call reaches its exit
 * callback and how long its device id lasts.
 */
#include "desktop/DesktopHost.h"

#include "engine/io/SqliteStore.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace desktop {
namespace {

TEST(DesktopHost, QuitsOnTheExitCodeAlone) {
    const ScratchFolder folder;
    engine::SqliteStore store(folder / "store");
    int exits = 0;
    DesktopHost host(store, [&] { ++exits; }, {});

    // A 2 in second place, another code and an empty call must each leave the counter alone.
    for (const cirrus::HostCall& call : {cirrus::HostCall{"4", "2"}, {"5"}, {}})
        host.callExternal(call);
    EXPECT_EQ(exits, 0);
    host.callExternal({"2"});
    EXPECT_EQ(exits, 1);
}

TEST(DesktopHost, EachInstallationKeepsADeviceIdOfItsOwn) {
    const ScratchFolder folder;
    const auto idAfterStarting = [&](const char* installation) {
        // The store is destroyed on return, so an equal id must come from what outlasts it.
        engine::SqliteStore store(folder / installation);
        return DesktopHost(store, {}, {}).getUDID();
    };
    const std::string id = idAfterStarting("mine");
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(idAfterStarting("mine"), id);
    EXPECT_NE(idAfterStarting("yours"), id);
}

} // namespace
} // namespace desktop
