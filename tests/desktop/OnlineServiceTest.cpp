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
        for (const char* name :
             {"CIRRUS_SERVICE", "CIRRUS_APP_ID", "CIRRUS_SECRET_KEY", "CIRRUS_SCORE_SALT", "CIRRUS_EMAIL"})
            unsetenv(name);
    }

    OnlineService start() const { return {cirrus::readServiceEnvironment(), folder.path}; }

    ScratchFolder folder;
};

TEST_F(OnlineServiceTest, RunsTheStandInWithKeysThatLast) {
    const OnlineService first = start();
    EXPECT_EQ(first.complaint(), "");
    EXPECT_THAT(first.settings().address, MatchesRegex("http://127.0.0.1:[0-9]+/Vorta/index.php"));
    EXPECT_THAT(start().settings().secretKey, AllOf(SizeIs(16), first.settings().secretKey));
}

TEST_F(OnlineServiceTest, PlaysOfflineWhenTheStandInCannotStart) {
    folder.write("service-keys.env", "damaged");
    const OnlineService online = start();
    EXPECT_THAT(online.complaint(), AllOf(HasSubstr("offline"), HasSubstr("service-keys.env")));
    EXPECT_EQ(online.settings().address, "");
}

TEST_F(OnlineServiceTest, NeverPutsTheStandInInThePlaceOfAServiceThatWasNamed) {
    setenv("CIRRUS_SERVICE", "https://a.test/Vorta/index.php", 1);
    const OnlineService online = start();
    EXPECT_THAT(online.complaint(), HasSubstr("CIRRUS_APP_ID is not set"));
    EXPECT_EQ(online.settings().address, "");
    EXPECT_TRUE(is_empty(folder.path));
}

} // namespace
} // namespace desktop
