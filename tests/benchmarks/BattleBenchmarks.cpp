#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Staging.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>

namespace cirrus::playtest {
namespace {

constexpr Sortie kBusiest{.level = 43, .pilot = 4, .upgrade = 9};

/// The game's own steps through the busiest level, without drawing and without the autopilot's thinking.
void playBusiestLevel(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> stepSeconds;
    for ([[maybe_unused]] auto iteration : state) {
        Harness game;
        openBattle(game, kBusiest);
        for (Autopilot autopilot(game); Autopilot::isFlying();) {
            autopilot.touch();
            const Clock::time_point begin = Clock::now();
            game.step();
            stepSeconds.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        }
    }
    std::ranges::sort(stepSeconds);
    state.counters["times_real_time"] = static_cast<double>(stepSeconds.size()) * kStepSeconds /
                                        std::reduce(stepSeconds.begin(), stepSeconds.end());
    state.counters["step_ms_99.9"] = 1000 * stepSeconds[stepSeconds.size() * 999 / 1000];
}
BENCHMARK(playBusiestLevel)->Unit(benchmark::kMillisecond);

/// Lays out every frame of that level for a renderer that does nothing.
void drawBusiestLevel(benchmark::State& state) {
    int mostCalls = 0;
    for ([[maybe_unused]] auto iteration : state) {
        Harness game;
        openBattle(game, kBusiest);
        Autopilot(game).flyToTheEnd([&] { mostCalls = std::max(mostCalls, game.draw()); });
    }
    state.counters["most_draw_calls"] = mostCalls;
}
BENCHMARK(drawBusiestLevel)->Unit(benchmark::kMillisecond);

/// Builds its scene, with every texture still to be loaded.
void openBusiestLevel(benchmark::State& state) {
    std::optional<Harness> game;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        game.emplace();
        state.ResumeTiming();
        openBattle(*game, kBusiest);
    }
}
BENCHMARK(openBusiestLevel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cirrus::playtest
