#include "tests/desktop/Process.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using namespace testing;

/// Runs the real program as a user would.
class ProgramTest : public Test {
protected:
    std::string command(std::string_view options = "") const {
        return fmt::format("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -C / DISPLAY={} SDL_AUDIODRIVER=dummy "
                           "XDG_DATA_HOME='{}' '{}' {}",
                           display, (folder / "data").string(), program.string(), options);
    }

    void expectRefusal(std::string_view options, const std::string& reason) const {
        Process game(command(options));
        EXPECT_EQ(game.wait(), EXIT_FAILURE) << options;
        EXPECT_THAT(game.output, AllOf(MatchesRegex("cirrus-vanguard: [^\n]*\n"), HasSubstr(reason)));
    }

    ScratchFolder folder;
    fs::path program = CIRRUS_PROGRAM;
    std::string display;
};

TEST_F(ProgramTest, GivesHelpAndVersionWithoutADisplay) {
    for (const auto& [option, text] :
         {std::pair{"--help", "--window WxH"}, {"--version", "Cirrus Vanguard 1."}}) {
        Process game(command(option));
        EXPECT_EQ(game.wait(), EXIT_SUCCESS);
        EXPECT_THAT(game.output, HasSubstr(text));
    }
}

TEST_F(ProgramTest, RefusesABadOptionOrNoDisplayInOneLine) {
    for (const char* size : {"", "640", "640x", "0x0", "-640x960", "640x960x2", "640x99999999999", "'6\nx'"})
        expectRefusal(fmt::format("--window {}", size), "--window");
    expectRefusal("--cheat", "--cheat");
    expectRefusal("--data /dev/null", "--data");
    expectRefusal("", "display");
    EXPECT_FALSE(fs::exists(folder / "data"));
}

/// Adds a display of the test's own, so that nothing else moves its mouse or takes its focus.
class WindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.prints("\n"));
        display = ":" + std::to_string(std::stoi(server.output));
    }

    /// Waits for the game's window, which is then "%1" to the commands.
    std::string xdotool(std::string_view commands) const {
        Process tool(
            fmt::format("DISPLAY={} xdotool search --sync --name '^Cirrus Vanguard$' {}", display, commands));
        EXPECT_EQ(tool.wait(), EXIT_SUCCESS) << tool.output;
        return tool.output;
    }

    Process server{"Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 2>/dev/null"};
};

TEST_F(WindowTest, FitsTheScreenAndFollowsTheWindowIntoTheBackground) {
    Process game(command("--verbose"));
    ASSERT_TRUE(game.prints("640.000000,960.000000")) << game.output;
    EXPECT_THAT(xdotool("getwindowgeometry"), HasSubstr("471x707"));

    xdotool("windowunmap");
    EXPECT_TRUE(game.prints("entering the background"));
    xdotool("windowmap --sync windowfocus");
    EXPECT_TRUE(game.prints("entering the foreground"));

    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
    EXPECT_TRUE(fs::exists(folder / "data/cirrus-vanguard/progress.db"));
}

TEST_F(WindowTest, RunsQuietlyOnceInstalledAndNamesWhatIsMissingThere) {
    ASSERT_EQ(
        Process(fmt::format("cmake --install '{}' --prefix '{}'", CIRRUS_BUILD_DIR, folder.path.string()))
            .wait(),
        0);
    EXPECT_TRUE(fs::exists(folder / "share/applications/cirrus-vanguard.desktop"));
    program = folder / "bin/cirrus-vanguard";

    Process game(command("--window 300x200"));
    EXPECT_THAT(xdotool("getwindowgeometry"), HasSubstr("300x200"));
    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS);
    EXPECT_EQ(game.output, "");

    folder.write("share/cirrus-vanguard/texture/button.mp3", "no sound, only words");
    expectRefusal("", "button.mp3");
    fs::remove_all(folder / "share/cirrus-vanguard");
    expectRefusal("", "cannot find the assets");
}

} // namespace
