#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/UserData.h"
#include "tests/benchmarks/Measures.h"
#include "tools/playtest/player/Autopilot.h"
#include "tools/playtest/player/Navigator.h"
#include "tools/playtest/player/Profiles.h"
#include "tools/playtest/player/Staging.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <numeric>

namespace cirrus::playtest {
namespace {

using namespace measures;

constexpr Sortie kBusiest{.level = 43, .pilot = 4, .upgrade = 9};

/// The game's own steps through the busiest level, without drawing and without the autopilot's thinking. To
/// reach: `times_real_time` 300 or more, and `step_ms_99.9` under 1.
void battleSteps(benchmark::State& state) {
    std::vector<double> stepSeconds;
    for ([[maybe_unused]] auto round : state) {
        Harness game;
        openBattle(game, kBusiest);
        for (Autopilot autopilot(game); Autopilot::isFlying();) {
            autopilot.touch();
            stepSeconds.push_back(secondsTaken([&] { game.step(); }));
        }
    }
    state.counters["times_real_time"] = static_cast<double>(stepSeconds.size()) * kStepSeconds /
                                        std::reduce(stepSeconds.begin(), stepSeconds.end());
    state.counters["step_ms_99.9"] = 1000 * quantile(stepSeconds, 0.999);
}
BENCHMARK(battleSteps)->Iterations(10)->Unit(benchmark::kMillisecond);

/// Lays out every frame of every level for a renderer that does nothing, with the pilots taking turns. To
/// reach: `most_draw_calls` 20 or fewer.
void battleDrawCalls(benchmark::State& state) {
    int mostCalls = 0;
    for (int level = 1; state.KeepRunning(); ++level) {
        Harness game;
        openBattle(game, {level, 1 + level % kPilotCount, kTopUpgradeLevel});
        Autopilot(game).flyToTheEnd([&] { mostCalls = std::max(mostCalls, game.draw()); });
    }
    state.counters["most_draw_calls"] = mostCalls;
}
BENCHMARK(battleDrawCalls)->Iterations(kLevelCount)->Unit(benchmark::kMillisecond);

/// Plays one battle after another with real textures, by way of the menus, and weighs the heap back at the
/// main menu. To reach: no growth from the fifth to the fiftieth.
void battleMemory(benchmark::State& state) try {
    constexpr int kWarmUpBattles = 5;
    constexpr int kStepsBetweenFrames = 10 * kStepsPerSecond;

    Harness game({.draws = true,
                  .stored = seasonedPlayer({{"unlocklv", "48"}, {"hero1lv", "9"}, {"lifecount", "999"}})});
    Navigator player(game);
    player.reachMainMenu();
    for (int battle = 1; state.KeepRunning(); ++battle) {
        player.goOn();
        userData().curLv = 1 + battle % kLevelCount; // level select would refuse most of those already won
        player.startBattle();
        Autopilot(game).flyToTheEnd([&] {
            if (game.clock.steps % kStepsBetweenFrames == 0)
                game.screenshot();
        });
        player.leaveResult();
        while (registry().gameState != kGameStateMain)
            player.goBack();
        game.screenshot();

        // What the harness has noted is not the game's.
        game.host.calls = {};
        game.host.events = {};
        game.http = {};
        game.store.flushes = {};
        if (battle == kWarmUpBattles || battle == state.max_iterations) {
            const struct mallinfo2 heap = mallinfo2();
            state.counters[fmt::format("heap_mb_{}", battle)] =
                static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
            state.counters[fmt::format("resident_mb_{}", battle)] = megabytesOf(getpid(), "VmRSS:");
        }
    }
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(battleMemory)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cirrus::playtest
