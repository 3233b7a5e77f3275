#include "tests/benchmarks/Desk.h"
#include "tests/benchmarks/Measures.h"

#include <benchmark/benchmark.h>

#include <thread>

// The real program, seen from outside, beside a bare window of the same size.

namespace cirrus::playtest {
namespace {

using namespace measures;
using namespace std::chrono_literals;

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
