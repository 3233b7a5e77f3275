#include "desktop/OnlineService.h"

#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace desktop {
namespace {

using namespace testing;

class OnlineServiceTest : public Test {
public:
    OnlineServiceTest() { forgetSettings(); }
    ~OnlineServiceTest() override { forgetSettings(); }

    static void forgetSettings() {
        for (const char* name : {"CIRRUS_SERVICE", "CIRRUS_APP_ID", "CIRRUS_SECRET_KEY", "CIRRUS_SCORE_SALT",
                                 "CIRRUS_EMAIL", "CIRRUS_SERVER"})
            unsetenv(name);
    }

    // Reads the environment anew at each call, while the folder stays the same for all starts of
    // one test.
    OnlineService start() const { return {cirrus::readServiceEnvironment(), folder.path}; }

    ScratchFolder folder;
};

TEST_F(OnlineServiceTest, RunsTheStandInWithKeysThatLast) {
    const OnlineService first = start();
    EXPECT_EQ(first.complaint(), "");
    EXPECT_THAT(first.settings().address, MatchesRegex("http://127.0.0.1:[0-9]+/Vorta/index.php"));
    // This second service starts while the first still lives, and must come up with the same key.
    EXPECT_THAT(start().settings().secretKey, AllOf(SizeIs(16), first.settings().secretKey));
}

TEST_F(OnlineServiceTest, PlaysOfflineWhenTheStandInCannotStart) {
    folder.write("service-keys.env", "damaged");
    const OnlineService online = start();
    EXPECT_THAT(online.complaint(), AllOf(HasSubstr("offline"), HasSubstr("service-keys.env")));
    EXPECT_EQ(online.settings().address, "");
}

TEST_F(OnlineServiceTest, NeverPutsTheStandInInThePlaceOfAServiceThatWasMeant) {
    // Each alone, and a misspelt name as well.
    const std::pair<const char*, const char*> cases[] = {
        {"CIRRUS_SERVICE", "CIRRUS_APP_ID is not set"},
        {"CIRRUS_SECRET_KEY", "CIRRUS_SERVICE is not set"},
        {"CIRRUS_SERVER", "CIRRUS_SERVICE is not set"},
    };
    for (const auto& [name, reason] : cases) {
        setenv(name, "https://a.test/Vorta/index.php", 1);
        const OnlineService online = start();
        EXPECT_THAT(online.complaint(), AllOf(StartsWith("playing offline: "), HasSubstr(reason))) << name;
        EXPECT_EQ(online.settings().address, "") << name;
        EXPECT_TRUE(is_empty(folder.path)) << name;
        // Otherwise CIRRUS_SERVICE, left from the first case, would change the reason in the
        // second.
        forgetSettings();
    }
}

} // namespace
} // namespace desktop
