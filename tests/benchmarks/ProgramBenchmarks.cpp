#include "engine/io/SqliteStore.h"
#include "service/Accounts.h"
#include "service/Text.h"
#include "tests/benchmarks/Measures.h"
#include "tests/desktop/Process.h"
#include "tests/support/ScratchFolder.h"
#include "tools/playtest/player/Profiles.h"

#include <benchmark/benchmark.h>

#include <thread>

// The real program, seen from outside, beside a bare window of the same size.

namespace cirrus::playtest {
namespace {

using namespace measures;
using namespace std::chrono_literals;

constexpr std::string_view kFirstFrame = "the first frame is shown";

void await(Process& process, std::string_view text) {
    if (!process.prints(text))
        throw Error("no \"{}\" came, only: {}", text, process.output);
}

/// A display of its own, and the progress of a player who has reached the busiest level.
class Desk {
public:
    Desk() {
        await(server, "\n");
        environment = fmt::format("-u CIRRUS_SERVICE SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=:{}",
                                  std::stoi(server.output));
        SqliteStore store(data / "progress.db");
        for (const auto& [key, value] :
             seasonedPlayer({{"unlocklv", "43"}, {"selhero", "4"}, {"hero4unlock", "1"}, {"hero4lv", "9"}}))
            store.set(key, value);
        store.flush();
    }

    std::string bareWindow() const { return command(CIRRUS_BARE_WINDOW); }

    std::string game() const {
        return command(CIRRUS_PROGRAM,
                       fmt::format("--verbose --window 640x960 --data '{}'", data.path.string()));
    }

    /// Leaves the data folder empty, as a player's first start finds it.
    void forget() const {
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            std::filesystem::remove_all(entry.path());
    }

    void xdotool(std::string_view commands) const {
        Process tool(
            fmt::format("{} xdotool search --sync --name '^Cirrus Vanguard$' {}", environment, commands));
        if (tool.wait() != EXIT_SUCCESS)
            throw Error("xdotool failed: {}", tool.output);
    }

    /// Takes the daily reward, then presses Play and each button that leads on.
    void clickIntoBattle(Process& game) const {
        clickUntil(game, "550 240", "host code 5");
        clickUntil(game, "320 766", "host code 5");
        clickUntil(game, "440 900", "host code 8");
    }

    /// An account of the built-in service, with a score, so that the ranking has a row.
    void enrol(const std::string& name, std::string_view password) const {
        service::Accounts accounts(data / "service.sqlite");
        accounts.add(name, service::md5(password));
        accounts.submitScore(name, 1);
    }

    /// Takes the daily reward, opens the ranking and logs in through its account form, then closes the
    /// welcome, which brings the board back with the ranking downloaded again.
    void logIn(Process& game, std::string_view name, std::string_view password) const {
        constexpr std::string_view kRankingArrives = " 打印返回数据: ";
        clickUntil(game, "550 240", "host code 5");
        clickUntil(game, "588 905", kRankingArrives);
        xdotool("mousemove --window %1 200 890 click 1 sleep 1");
        xdotool(fmt::format("mousemove --window %1 320 340 click 1 sleep 0.5 type {}", name));
        xdotool(fmt::format("mousemove --window %1 320 468 click 1 sleep 0.5 type {}", password));
        xdotool("mousemove --window %1 440 650 click 1 sleep 2");
        clickUntil(game, "603 328", kRankingArrives);
    }

private:
    /// Clicks at the place until the game logs the line.
    void clickUntil(Process& game, std::string_view place, std::string_view logLine) const {
        constexpr int kMostClicks = 30;
        for (int clicks = 0; clicks < kMostClicks; ++clicks) {
            xdotool(fmt::format("mousemove --window %1 {} click 1", place));
            if (game.prints(logLine, 1000))
                return;
        }
        throw Error("clicking at {} leads nowhere: {}", place, game.output);
    }

    /// Says "starting" at the last moment, so that a clock need not count the forking of this large process.
    std::string command(std::string_view program, std::string_view options = "") const {
        return fmt::format(R"({} sh -c 'echo starting && exec "$0" "$@"' '{}' {})", environment, program,
                           options);
    }

    Process server{"Xvfb -displayfd 1 -noreset -screen 0 1280x1024x24 2>/dev/null"};
    ScratchFolder data;
    std::string environment;
};

double secondsToFirstFrame(const std::string& command) {
    Process program(command);
    await(program, "starting");
    return secondsTaken([&] { await(program, kFirstFrame); });
}

enum class Start { First, Second };

/// Starts both programs turn about, and compares the medians: on a first start with an empty data folder, or
/// on a later one, which finds the progress, the service's keys and its database. To reach: `times_bare` at
/// most 1.1.
void programStart(benchmark::State& state, Start start) try {
    const Desk desk;
    std::vector<double> game;
    std::vector<double> bare;
    for ([[maybe_unused]] auto round : state) {
        if (start == Start::First)
            desk.forget();
        bare.push_back(secondsToFirstFrame(desk.bareWindow()));
        game.push_back(secondsToFirstFrame(desk.game()));
    }
    state.counters["game_ms"] = 1000 * quantile(game, 0.5);
    state.counters["bare_ms"] = 1000 * quantile(bare, 0.5);
    state.counters["times_bare"] = quantile(game, 0.5) / quantile(bare, 0.5);
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK_CAPTURE(programStart, first, Start::First)->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(programStart, second, Start::Second)->Iterations(41)->Unit(benchmark::kMillisecond);

/// The most resident memory once the program has settled, against the bare window's.
double settledPeak(const Process& program) {
    std::this_thread::sleep_for(5s);
    return megabytesOf(program.pid(), "VmHWM:");
}

double barePeak(const Desk& desk) {
    Process bare(desk.bareWindow());
    await(bare, kFirstFrame);
    const double peak = settledPeak(bare);
    bare.terminate();
    return peak;
}

/// The most resident memory from the start to the result of the busiest level, where nobody steers. To reach:
/// `times_bare` at most 1.6.
void programPeakMemory(benchmark::State& state) try {
    const Desk desk;
    for ([[maybe_unused]] auto round : state) {
        state.counters["bare_mb"] = barePeak(desk);
        Process game(desk.game());
        desk.clickIntoBattle(game);
        await(game, "GameOver");
        state.counters["game_mb"] = settledPeak(game);
    }
    state.counters["times_bare"] = state.counters["game_mb"] / state.counters["bare_mb"];
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(programPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

/// The most resident memory from the start to the board that a login brings back, where the built-in service
/// has worked out the password's hash inside the game.
void programPeakMemoryAfterLogin(benchmark::State& state) try {
    const Desk desk;
    desk.enrol("Ada", "secret");
    for ([[maybe_unused]] auto round : state) {
        state.counters["bare_mb"] = barePeak(desk);
        Process game(desk.game());
        desk.logIn(game, "Ada", "secret");
        state.counters["game_mb"] = settledPeak(game);
    }
    state.counters["times_bare"] = state.counters["game_mb"] / state.counters["bare_mb"];
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(programPeakMemoryAfterLogin)->Iterations(1)->Unit(benchmark::kSecond);

/// What all its threads have used so far.
double processorSeconds(const Process& program) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(program.pid(), &clock) != 0 || clock_gettime(clock, &used) != 0)
        throw Error("the program has ended: {}", program.output);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

/// Hides the window in the middle of a battle. To reach: `percent_of_a_core` under 1.
void programInBackground(benchmark::State& state) try {
    const Desk desk;
    Process game(desk.game());
    desk.clickIntoBattle(game);
    desk.xdotool("sleep 5 windowunmap");
    await(game, "entering the background");
    for ([[maybe_unused]] auto round : state) {
        const double before = processorSeconds(game);
        const double seconds = secondsTaken([] { std::this_thread::sleep_for(10s); });
        state.counters["percent_of_a_core"] = 100 * (processorSeconds(game) - before) / seconds;
    }
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(programInBackground)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace cirrus::playtest
