#include "service/Keys.h"

#include "tests/desktop/Process.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <future>
#include <latch>

namespace service {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::ThrowsMessage;

TEST(Keys, AreGeneratedOnceForEachFolderAndKeptPrivate) {
    const ScratchFolder folder;
    const Keys keys = Keys::loadOrGenerate(folder / "new");
    EXPECT_THAT(keys.appId + ' ' + keys.secretKey + ' ' + keys.scoreSalt,
                MatchesRegex("[0-9a-f]{24} [0-9a-f]{16} [a-z]{7}_[a-z]{7}"));
    EXPECT_EQ(fs::status(Keys::fileIn(folder / "new")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Keys::loadOrGenerate(folder / "new"), keys);
    EXPECT_NE(Keys::loadOrGenerate(folder / "other").secretKey, keys.secretKey);

    // A shell that reads the file hands the keys on to what it starts, as a player's to the game.
    Process shell(fmt::format(R"(-i sh -c ". '{}' && env")", Keys::fileIn(folder / "new").string()));
    EXPECT_EQ(shell.wait(), 0) << shell.output;
    EXPECT_THAT(shell.output, HasSubstr("CIRRUS_APP_ID=" + keys.appId + '\n'));
    EXPECT_THAT(shell.output, HasSubstr("CIRRUS_SECRET_KEY=" + keys.secretKey + '\n'));
    EXPECT_THAT(shell.output, HasSubstr("CIRRUS_SCORE_SALT=" + keys.scoreSalt + '\n'));
}

TEST(Keys, ServicesThatStartOnOneFolderAtOnceAgreeOnThem) {
    const ScratchFolder folder;
    for (int i = 0; i < 200; ++i) {
        const fs::path data = folder / std::to_string(i);
        std::latch start(2);
        const auto startOn = [&] {
            start.arrive_and_wait();
            return Keys::loadOrGenerate(data);
        };
        auto other = std::async(std::launch::async, startOn);
        const Keys mine = startOn();
        EXPECT_EQ(mine, other.get()) << i;
        EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1) << "a draft was left behind";
    }
}

TEST(Keys, ADamagedFileIsReportedAndLeftAlone) {
    const ScratchFolder folder;
    folder.write("service-keys.env", "CIRRUS_APP_ID=0123");
    EXPECT_THAT([&] { Keys::loadOrGenerate(folder.path); },
                ThrowsMessage<std::runtime_error>(HasSubstr("service-keys.env")));
    EXPECT_EQ(folder.read("service-keys.env"), "CIRRUS_APP_ID=0123");
}

TEST(Keys, AreReadFromAFileThatAShellExportsThemFromOrOfBareLines) {
    const ScratchFolder folder;
    const Keys keys = Keys::generate();
    for (const char* line : {"export {}={}\n", "{}={}\n", "  export\t{}={}  \n"}) {
        std::string text;
        for (const auto& [name, value] : {std::pair{"CIRRUS_APP_ID", keys.appId},
                                          {"CIRRUS_SECRET_KEY", keys.secretKey},
                                          {"CIRRUS_SCORE_SALT", keys.scoreSalt}})
            text += fmt::format(fmt::runtime(line), name, value);
        folder.write("service-keys.env", text);
        EXPECT_EQ(Keys::loadOrGenerate(folder.path), keys) << text;
    }
}

TEST(Keys, TheEnvironmentGivesAllThreeOrNone) {
    const auto unsetAll = [] {
        for (const char* name : {"CIRRUS_APP_ID", "CIRRUS_SECRET_KEY", "CIRRUS_SCORE_SALT"})
            unsetenv(name);
    };
    unsetAll();
    EXPECT_EQ(Keys::fromEnvironment(), std::nullopt);

    const Keys keys = Keys::generate();
    setenv("CIRRUS_APP_ID", keys.appId.c_str(), true);
    setenv("CIRRUS_SCORE_SALT", keys.scoreSalt.c_str(), true);
    EXPECT_THAT(Keys::fromEnvironment, ThrowsMessage<std::runtime_error>(HasSubstr("CIRRUS_SECRET_KEY")));
    setenv("CIRRUS_SECRET_KEY", "not hexadecimal!", true);
    EXPECT_THAT(Keys::fromEnvironment, ThrowsMessage<std::runtime_error>(Not(HasSubstr("not hexadecimal!"))));
    setenv("CIRRUS_SECRET_KEY", keys.secretKey.c_str(), true);
    EXPECT_EQ(Keys::fromEnvironment(), keys);
    unsetAll();
}

} // namespace
} // namespace service
