/*
 * Turns the words of the command line into one run of one subcommand. The constructor registers
 * the subcommands and ties their options to members that several of them share; run() then parses,
 * and the chosen subcommand's callback does its work at the end of that parse, when the members
 * are filled. Commands that pass or fail leave their verdict in `status`, which becomes the exit
 * code. Exceptions that are not about the command line travel on to main(), which prints them as
 * one line.
 */
#include "Classes/foundation/Campaign.h"
#include "tools/playtest/commands/Battle.h"
#include "tools/playtest/commands/Campaign.h"
#include "tools/playtest/commands/Kills.h"
#include "tools/playtest/commands/Monkey.h"
#include "tools/playtest/commands/Shots.h"
#include "tools/playtest/commands/Spawns.h"
#include "tools/playtest/harness/Harness.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

using namespace cirrus;
using namespace cirrus::playtest;

/// The subcommands, and the options that several of them share.
class CommandLine {
public:
    // Options and callbacks keep pointers to this object's members, so it must stay where it was
    // built until run() returns.
    explicit CommandLine(std::span<char*> words) : arguments(words) {
        // Exactly one subcommand has to be named; a bare `playtest` is a usage error.
        app.require_subcommand(1);
        app.failure_message([](const CLI::App*, const CLI::Error& error) {
            return fmt::format("playtest: {}\n", error.what());
        });
        // The flag belongs to the program and not to a subcommand, so it goes first, as in
        // `playtest --verbose battle`. Its callback runs before the subcommand's, so the log is on
        // from the start of the work.
        app.add_flag_callback(
            "--verbose", [] { logSink = [](std::string_view line) { std::cerr << line << '\n'; }; },
            "Print the game's log");
        addBattle();
        addCampaign();
        addMonkey();
        addSpawns();
        addShots();
        addKills();
        addKillRound();
    }

    int run() {
        // On a usage error or a call for help, the macro itself returns from here with CLI11's
        // exit code, and `status` is not used.
        CLI11_PARSE(app, static_cast<int>(arguments.size()), arguments.data());
        return status;
    }

private:
    void addBattle() {
        CLI::App& command =
            *app.add_subcommand("battle", "Have the autopilot fly a battle, and print how it went");
        addLevel(command);
        command.add_option("--pilot", sortie.pilot, "Who flies")->check(CLI::Range(1, kPilotCount));
        command.add_option("--upgrade", sortie.upgrade, "Her upgrade level")
            ->check(CLI::Range(0, kTopUpgradeLevel));
        const CLI::Option* shots =
            command.add_option("--shots", "Save a screenshot here every few seconds")->type_name("DIR");
        addWindow(command);
        addSeed(command);
        command.callback([this, shots] {
            // True only if the option was given. This has to come before the battle, since
            // useDisplay() may replace the whole process, and anything done earlier would be done
            // again.
            if (*shots)
                useDisplay();
            std::cout << reportAsJson(playBattle(setup, sortie, shots->as<std::string>())) << '\n';
        });
    }

    void addCampaign() {
        CLI::App& command = *app.add_subcommand("campaign", "Play a new install through every level");
        addWindow(command);
        addSeed(command);
        command.callback([this] { status = playCampaign(setup, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE; });
    }

    void addMonkey() {
        CLI::App& command =
            *app.add_subcommand("monkey", "Mistreat the game at random, and fail if it breaks");
        // No member holds this value. The callback reads it through the option, which yields the
        // default when `--steps` is left out.
        const CLI::Option* steps = command.add_option("--steps", "For how long, at least")
                                       ->check(CLI::PositiveNumber)
                                       ->default_val(100'000);
        addWindow(command);
        addSeed(command);
        command.callback([this, steps] { std::cout << runMonkey(setup, steps->as<long>()) << '\n'; });
    }

    void addSpawns() {
        CLI::App& command = *app.add_subcommand("spawns", "Print a level's spawn queue as CSV");
        // A battle can fall back on the level already in `sortie`, but here one must be named.
        addLevel(command)->required();
        addWindow(command);
        addSeed(command);
        command.callback([this] {
            Harness game;
            std::cout << spawnsAsCsv(spawnsOf(game, sortie.level, setup.frame, setup.seed));
        });
    }

    void addShots() {
        CLI::App& command = *app.add_subcommand("shots", "Save a picture of every screen, dialog and guide");
        // Without leading dashes the name makes a positional argument: `playtest shots out`.
        const CLI::Option* folder = command.add_option("DIR", "Where the PNG files go")->required();
        addWindow(command);
        command.callback([this, folder] {
            useDisplay();
            shootAllScreens(setup, savingInto(folder->as<std::string>()));
        });
    }

    void addKills() {
        CLI::App& command = *app.add_subcommand(
            "kills", "Kill the game at random moments of play, and check that it kept each event whole");
        command.add_option("--rounds", kills.rounds, "How many")->check(CLI::PositiveNumber);
        command.add_option("--first-round", kills.firstRound, "Where to begin, to play a round again")
            ->check(CLI::NonNegativeNumber);
        command.add_option("--jobs", kills.jobs, "How many rounds at once")->check(CLI::PositiveNumber);
        addSeed(command);
        command.callback([this] {
            // addSeed() writes to `setup` for every command, so the seed has to be carried over by
            // hand.
            kills.seed = setup.seed;
            // On Linux this link gives the full path of the running binary, whatever the working
            // directory or argv[0] may be.
            kills.program = std::filesystem::read_symlink("/proc/self/exe");
            status = runKills(kills, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
        });
    }

    /// The process of one round of `kills`.
    void addKillRound() {
        // The empty group keeps this subcommand out of the help text, though it can still be
        // called.
        CLI::App& command = *app.add_subcommand("kill-round")->group("");
        command.add_option("--kill-at", round.killAt);
        command.add_option("--aim", round.aim);
        command.add_option("--folder", round.folder)->required();
        const CLI::Option* relaunch = command.add_flag("--relaunch");
        // One word can carry several entries, split at commas.
        command.add_option("--reads", round.reads)->delimiter(',');
        addSeed(command);
        command.callback([this, relaunch] {
            round.seed = setup.seed;
            const bool isWhole = relaunch->count() > 0 ? relaunchKilledRound(round, STDOUT_FILENO)
                                                       : playKillRound(round, STDOUT_FILENO);
            status = isWhole ? EXIT_SUCCESS : EXIT_FAILURE;
        });
    }

    CLI::Option* addLevel(CLI::App& command) {
        // The two checks are joined by "or": the range alone would refuse the tutorial's -1.
        return command.add_option("--level", sortie.level, "From 1, or -1 for the tutorial")
            ->check(CLI::Range(1, kLevelCount) | CLI::IsMember({kTestLv}));
    }

    // So -1 becomes 4294967295, and 4294967301 becomes 5.
    void addSeed(CLI::App& command) {
        // Like srand48(), it takes any long and keeps the low 32 bits.
        const auto keep = [this](std::int64_t seed) { setup.seed = static_cast<std::uint32_t>(seed); };
        command.add_option_function<std::int64_t>("--seed", keep, "Seeds both random sources");
    }

    void addWindow(CLI::App& command) {
        const auto parse = [this](const std::string& text) {
            const std::optional<Size> size = parseWindowSize(text);
            // ValidationError is one of CLI11's parse errors, so a bad size ends like any other
            // usage error and doesn't reach main().
            if (!size)
                throw CLI::ValidationError("--window", text + " is not a size such as 640x960");
            setup.frame = *size;
        };
        command.add_option_function<std::string>("--window", parse, "The window's size")->type_name("WxH");
    }

    /// Makes the harness draw. Where there is no display, the program starts over under a virtual one.
    void useDisplay() {
        setup.draws = true;
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
            return;
        // The new command is `xvfb-run --auto-servernum` followed by all the old words, the
        // program's own name included. execvp() wants writable, null-terminated words, hence the
        // local strings and the closing nullptr.
        std::string wrapper = "xvfb-run";
        std::string freeServer = "--auto-servernum";
        std::vector<char*> words{wrapper.data(), freeServer.data()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        words.push_back(nullptr);
        // Returns only if it fails, so the next line needs no condition. When it works, the
        // restarted program finds DISPLAY set and leaves useDisplay() early, which keeps it from
        // starting itself over forever.
        execvp(words[0], words.data());
        throw Error("screenshots need a display, or xvfb-run");
    }

    // A view of main()'s argv, kept after parsing because useDisplay() passes the same words on.
    std::span<char*> arguments;
    CLI::App app{"Plays Cirrus Vanguard faster than real time, on a throw-away store."};
    HarnessSetup setup;
    Sortie sortie;
    KillsSetup kills;
    KillRound round;
    // Stays a success for the commands that only print or save something.
    int status = EXIT_SUCCESS;
};

} // namespace

// The temporary CommandLine lives until run() has returned, so the pointers its callbacks hold
// stay valid throughout.
int main(int argc, char** argv) {
    try {
        return CommandLine({argv, static_cast<std::size_t>(argc)}).run();
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
