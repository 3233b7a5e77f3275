/*
 * Runs the built program in processes of its own and judges it by its output, its exit code, its
 * window and the files it leaves in a scratch data folder. `command` builds the environment and
 * options from the fixture's fields at the moment of the call, so a test sets `variables` or
 * `program` before it starts a Process. WindowTest adds a virtual display and sends input through
 * xdotool. `prints` reads on from where the last call stopped, so a test has to await log lines in
 * the order in which they appear.
 */
#include "tests/desktop/Process.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace testing;
using namespace std::chrono_literals;

/// Runs the real program as a user would.
class ProgramTest : public Test {
protected:
    // Process puts "exec env" in front of this text. Each -u drops a setting of whoever runs the
    // tests, and -C / starts the game in the root folder, so it can't lean on the current one.
    // `variables` comes after the -u options, so a test can still set CIRRUS_SERVICE there. The
    // options stand unquoted: the shell splits them into words.
    std::string command(std::string_view options = "") const {
        return fmt::format("-u CIRRUS_SERVICE -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -C / {} DISPLAY={} "
                           "SDL_AUDIODRIVER=dummy "
                           "XDG_DATA_HOME='{}' '{}' {}",
                           variables, display, (folder / "data").string(), program.string(), options);
    }

    /// What the game told its player at its last start.
    std::string lastRun() const { return folder.read(lastRunFile); }

    void expectRefusal(std::string_view options, const std::string& reason) const {
        Process game(command(options));
        EXPECT_EQ(game.wait(), EXIT_FAILURE) << options;
        // MatchesRegex has to match the whole output, so a second line, on either stream, fails
        // the test.
        EXPECT_THAT(game.output, AllOf(MatchesRegex("cirrus-vanguard: [^\n]*\n"), HasSubstr(reason)));
    }

    ScratchFolder folder;
    fs::path program = CIRRUS_PROGRAM;
    // Built from `folder`, which must therefore be declared before it.
    fs::path lastRunFile = folder / "data/cirrus-vanguard/last-run.txt";
    // Stays empty in a plain ProgramTest, whose games so find no display; WindowTest fills it in.
    std::string display;
    std::string variables; ///< of the environment, such as "A=1 B=2"
};

TEST_F(ProgramTest, GivesHelpAndVersionWithoutADisplay) {
    for (const auto& [option, text] : {std::pair{"--help", "--window WxH"},
                                       {"--help", "$XDG_DATA_HOME/cirrus-vanguard"},
                                       {"--version", "Cirrus Vanguard 1."}}) {
        Process game(command(option));
        EXPECT_EQ(game.wait(), EXIT_SUCCESS);
        EXPECT_THAT(game.output, HasSubstr(text));
    }
}

TEST_F(ProgramTest, RefusesABadOptionOrNoDisplayInOneLine) {
    // The shell drops the empty size, which leaves --window without any value. The quotes around
    // the last one carry a line break into a single argument, and the message about it must still
    // be one line.
    for (const char* size : {"", "640", "640x", "0x0", "-640x960", "640x960x2", "640x99999999999", "'6\nx'"})
        expectRefusal(fmt::format("--window {}", size), "--window");
    expectRefusal("--cheat", "--cheat");
    expectRefusal("--data /dev/null", "--data");
    // Has to come before the next start: a refused option leaves no data folder behind, but a
    // missing display is written to the file of the last run.
    EXPECT_FALSE(fs::exists(folder / "data"));
    // A game started from a menu has nobody to read its standard error.
    expectRefusal("", "display");
    EXPECT_THAT(lastRun(), AllOf(MatchesRegex("cirrus-vanguard: [^\n]*\n"), HasSubstr("display")));
}

/// Adds a display of the test's own, so that nothing else moves its mouse or takes its focus.
class WindowTest : public ProgramTest {
protected:
    void SetUp() override {
        // With -displayfd the server picks a free number itself and writes it once it is ready, so
        // the line is both the address and the signal to go on: "99\n" becomes ":99".
        ASSERT_TRUE(server.prints("\n"));
        display = ":" + std::to_string(std::stoi(server.output));
    }

    /// Waits for the game's window, which is then "%1" to the commands.
    std::string xdotool(std::string_view commands) const {
        // --sync makes the search wait until the window exists, so a test may call this right
        // after starting the game. The commands are chained in the same run, as "%1" means nothing
        // to a later one.
        Process tool(
            fmt::format("DISPLAY={} xdotool search --sync --name '^Cirrus Vanguard$' {}", display, commands));
        EXPECT_EQ(tool.wait(), EXIT_SUCCESS) << tool.output;
        return tool.output;
    }

    /// Repeats some input until the game's log shows that it took effect.
    AssertionResult repeatUntil(Process& game, std::string_view input, std::string_view logLine) const {
        // Input sent before the game is ready for it is lost, hence the repetition. Each attempt
        // ends after 500 ms of silence, so a silent game is given up after 120 × 0.5 s = 60 s. A
        // log line that a pause cuts in two is still found, since `prints` compares with all the
        // output gathered so far.
        for (int attempt = 0; attempt < 120; ++attempt) {
            xdotool(input);
            if (game.prints(logLine, 500))
                return AssertionSuccess();
        }
        return AssertionFailure() << game.output;
    }

    // Its messages are thrown away because Process reads both streams as one, and any text before
    // the number would upset `std::stoi`. As a member it outlives the games, which are local to
    // the test bodies.
    Process server{"Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 2>/dev/null"};
};

TEST_F(WindowTest, FitsTheScreenAndFollowsTheWindowIntoTheBackground) {
    Process game(command("--verbose"));
    ASSERT_TRUE(game.prints("640.000000,960.000000")) << game.output;
    // The window keeps the game's shape and fits the 768 pixels of the screen's height: 707 × 640
    // / 960 = 471.3.
    EXPECT_THAT(xdotool("getwindowgeometry"), HasSubstr("471x707"));

    xdotool("windowunmap");
    EXPECT_TRUE(game.prints("entering the background"));
    // The search also finds a window that is unmapped. --sync waits until it is mapped again,
    // because X refuses the focus to a window that can't be seen. No window manager runs here to
    // give the focus by itself.
    xdotool("windowmap --sync windowfocus");
    EXPECT_TRUE(game.prints("entering the foreground"));

    game.terminate();
    // SIGTERM must lead to an ordinary exit: a process that the signal itself ended would give -1.
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
    EXPECT_TRUE(fs::exists(folder / "data/cirrus-vanguard/progress.db"));
}

TEST_F(WindowTest, ShowsTheFirstFrameBeforeTheBuiltInServiceStartsAndStillSaysWhyItCannot) {
    // Until something writes into it, a pipe in the place of the service's keys holds the start there.
    const fs::path keys = folder / "data/cirrus-vanguard/service-keys.env";
    fs::create_directories(keys.parent_path());
    ASSERT_EQ(mkfifo(keys.c_str(), S_IRUSR | S_IWUSR), 0);

    Process game(command("--verbose"));
    const bool isShownFirst = game.prints("the first frame is shown");
    // Opening it fails until the game has opened it too; as patient as `Process::prints`.
    int pipe = -1;
    for (int attempt = 0; attempt < 6'000; ++attempt) {
        // Without a reader, O_NONBLOCK turns the open into the error ENXIO instead of a wait. Any
        // other error ends the loop at once and is shown by the assertion below.
        pipe = open(keys.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe >= 0 || errno != ENXIO)
            break;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_GE(pipe, 0) << std::strerror(errno);
    constexpr std::string_view kDamaged = "CIRRUS_APP_ID=0\n";
    // These 16 bytes fit into the empty pipe, so the write is done in one go.
    EXPECT_EQ(write(pipe, kDamaged.data(), kDamaged.size()), std::ssize(kDamaged));
    // Closing the last writer gives the game its end of file; until then it could wait for more
    // keys.
    close(pipe);

    EXPECT_TRUE(isShownFirst) << game.output;
    EXPECT_TRUE(game.prints("playing offline: the built-in service cannot start: CIRRUS_APP_ID in " +
                            keys.string() + " must be 24 lowercase hexadecimal digits\n"))
        << game.output;
    EXPECT_TRUE(game.prints("640.000000,960.000000")) << game.output;
    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
}

TEST_F(WindowTest, KeepsWhatItToldThePlayerAtItsLastStartAndNothingElse) {
    // The keys of a ranking, but no address: nothing secret, and none of the diagnostic log, is kept.
    variables = "CIRRUS_APP_ID=0123456789abcdef01234567 CIRRUS_SECRET_KEY=fedcba9876543210 "
                "CIRRUS_SCORE_SALT=abcdefg_hijklmn CIRRUS_EMAIL=a@b.test";
    constexpr std::string_view kReason = "cirrus-vanguard: playing offline: CIRRUS_SERVICE is not set\n";
    Process offline(command("--verbose"));
    EXPECT_TRUE(offline.prints(kReason)) << offline.output;
    EXPECT_TRUE(offline.prints("640.000000,960.000000")) << offline.output;
    // The comparison is exact: --verbose has put much more into the output by now, but the file
    // holds the one line.
    EXPECT_EQ(lastRun(), kReason);
    EXPECT_FALSE(fs::exists(folder / "data/cirrus-vanguard/service-keys.env")) << "the built-in service ran";
    offline.terminate();
    EXPECT_EQ(offline.wait(), EXIT_SUCCESS) << offline.output;
    // The exit must neither empty the file nor add to it.
    EXPECT_EQ(lastRun(), kReason);

    variables = "";
    Process online(command("--verbose"));
    EXPECT_TRUE(online.prints("640.000000,960.000000")) << online.output;
    // This start has nothing to tell, so it must have emptied what the start before it left.
    EXPECT_EQ(lastRun(), "");
    online.terminate();
    EXPECT_EQ(online.wait(), EXIT_SUCCESS) << online.output;
}

TEST_F(WindowTest, KeepsWhatItToldThePlayerUntilItClosedEachLineOnce) {
    // A ranking at which nothing listens: the signed time at the start fails, and so does every request
    // after.
    variables = "CIRRUS_SERVICE=http://127.0.0.1:1/Vorta/index.php CIRRUS_APP_ID=0123456789abcdef01234567 "
                "CIRRUS_SECRET_KEY=fedcba9876543210 CIRRUS_SCORE_SALT=abcdefg_hijklmn CIRRUS_EMAIL=a@b.test";
    constexpr std::string_view kTold =
        "cirrus-vanguard: the ranking at http://127.0.0.1:1 can't be reached: "
        "nothing answers there. Check the port in CIRRUS_SERVICE, or ask whoever "
        "runs the service to start it\n";
    // Runs without --verbose, so that the whole output can be compared below. A message repeated
    // for each failed request would make it longer than `kTold`.
    Process game(command());
    EXPECT_TRUE(game.prints(kTold)) << game.output;
    EXPECT_EQ(lastRun(), kTold);
    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
    EXPECT_EQ(game.output, kTold);
    EXPECT_EQ(lastRun(), kTold);
}

TEST_F(WindowTest, PlaysOnAtOnceWhereTheFileOfTheLastStartCannotBeWritten) {
    fs::create_directories(lastRunFile.parent_path());
    // A pipe that nobody reads would hold a start that waits for it.
    ASSERT_EQ(mkfifo(lastRunFile.c_str(), S_IRUSR | S_IWUSR), 0);
    // The reason ends its line in the expected text, so nothing may follow it there. The layout
    // that is awaited next shows that the game went on.
    const auto expectPlay = [&](std::string_view reason) {
        Process game(command("--verbose"));
        EXPECT_TRUE(
            game.prints(fmt::format("cirrus-vanguard: this start's messages can't be kept in {}: {}\n",
                                    lastRunFile.string(), reason)))
            << game.output;
        EXPECT_TRUE(game.prints("640.000000,960.000000")) << game.output;
        game.terminate();
        EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
    };
    expectPlay("it is not a file");
    fs::remove(lastRunFile);
    // A folder in the same place can't be written as a file either, and gets the same reason.
    fs::create_directory(lastRunFile);
    expectPlay("it is not a file");
}

TEST_F(WindowTest, LogsWhatTheNetworkModuleLogs) {
    // Without its keys the game has no address, and its first request fails in the module's client.
    folder.write("data/cirrus-vanguard/service-keys.env", "damaged");
    Process game(command("--verbose"));
    // `prints` compares after each byte, so it can stop in the middle of a line, and the rest of
    // this one may vary.
    EXPECT_TRUE(game.prints("request 1 failed: ")) << game.output;
    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
}

TEST_F(WindowTest, ANewPlayerClicksIntoTheTutorialAndNextTimeLeavesByEscape) {
    // Half the game's size, between bars of 100 pixels.
    const std::string start = command("--verbose --window 520x480");
    constexpr std::string_view kClaimReward = "mousemove --window %1 375 120 click 1";
    constexpr std::string_view kPlay = "mousemove --window %1 260 383 click 1";
    constexpr std::string_view kMainMenuOpens = "host code 5";

    Process first(start);
    ASSERT_TRUE(repeatUntil(first, kClaimReward, kMainMenuOpens));
    ASSERT_TRUE(repeatUntil(first, kPlay, "host code 8"));
    ASSERT_TRUE(first.prints("SetTeachButtonEnableTrue"));
    // The first game has to end before the second starts, as both use the same data folder.
    first.terminate();
    EXPECT_EQ(first.wait(), EXIT_SUCCESS) << first.output;

    Process second(start);
    ASSERT_TRUE(repeatUntil(second, kClaimReward, kMainMenuOpens));
    EXPECT_TRUE(second.prints("host code 4, 1")) << "the first start was forgotten";
    // No window is named, so the key goes to the one that has the focus. Nothing terminates the
    // second game, whose exit must come from this key.
    Process(fmt::format("DISPLAY={} xdotool key Escape", display)).wait();
    EXPECT_EQ(second.wait(), EXIT_SUCCESS) << second.output;
}

TEST_F(WindowTest, RunsQuietlyOnceInstalledAndNamesWhatIsMissingThere) {
    ASSERT_EQ(
        Process(fmt::format("cmake --install '{}' --prefix '{}'", CIRRUS_BUILD_DIR, folder.path.string()))
            .wait(),
        0);
    EXPECT_TRUE(fs::exists(folder / "share/applications/cirrus-vanguard.desktop"));
    // From here on `command` starts the installed copy.
    program = folder / "bin/cirrus-vanguard";

    Process game(command("--window 300x200"));
    // The call also waits for the window, so the game isn't terminated before it has opened one.
    EXPECT_THAT(xdotool("getwindowgeometry"), HasSubstr("300x200"));
    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS);
    EXPECT_EQ(game.output, "");

    // The game plays on, offline, without its network module, and says why.
    const fs::path built = CIRRUS_NETWORK_MODULE;
    // The installed module must lie where the built one lies relative to its program. With a
    // program in B/bin and a module in B/lib, the relative path begins with "../lib", and the
    // normal form drops the "bin/.." that results, as the expected message has the path without
    // it.
    const fs::path module =
        (folder / "bin" / built.lexically_relative(fs::path(CIRRUS_PROGRAM).parent_path()))
            .lexically_normal();
    ASSERT_TRUE(fs::exists(module));
    const auto expectOffline = [&](std::string_view reason) {
        Process offline(command("--verbose --window 300x200"));
        EXPECT_TRUE(offline.prints(
            fmt::format("cirrus-vanguard: playing offline: the network module cannot load: {}: {}",
                        module.string(), reason)))
            << offline.output;
        EXPECT_TRUE(offline.prints("640.000000,960.000000")) << offline.output;
        offline.terminate();
        EXPECT_EQ(offline.wait(), EXIT_SUCCESS) << offline.output;
    };
    // Cut short, the file still opens but can't be read as a module; once removed, it doesn't open
    // at all. The loader words the two differently.
    fs::resize_file(module, 100);
    expectOffline("cannot read file data\n");
    fs::remove(module);
    expectOffline("cannot open shared object file: No such file or directory\n");
    // Put back, so that the refusals below are about the assets alone.
    fs::copy_file(built, module);

    folder.write("share/cirrus-vanguard/texture/button.mp3", "no sound, only words");
    // Unlike a missing module, a damaged asset ends the program, even with a display at hand.
    expectRefusal("", "button.mp3");
    fs::remove_all(folder / "share/cirrus-vanguard");
    expectRefusal("", "cannot find the assets");
}

} // namespace
