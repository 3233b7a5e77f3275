/*
 * Times the opening of the game's screens through one template, registered below for each screen.
 * A pass sets up a harness of its own, puts its level into the shared user data and then opens the
 * screen, so the scene can read the level while it is built. The pass number is the level, which
 * ties the loop to the iteration count set at registration.
 */
#include "Classes/battle/ZVGame.h"
#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/UserData.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "Classes/screens/ZVShop.h"
#include "tests/benchmarks/Measures.h"
#include "tools/playtest/harness/Harness.h"

#include <benchmark/benchmark.h>

namespace cirrus::playtest {
namespace {

/// Builds a scene once for each level, with every texture still to be read and handed to OpenGL. To reach:
/// `slowest_ms` under 100.
template <class Screen>
void buildScene(benchmark::State& state) try {
    double slowest = 0;
    for (int level = 1; state.KeepRunning(); ++level) {
        Harness game({.draws = true});
        game.open(make<Scene>());
        game.step(); // which lets go of the logo's texture
        userData().curLv = level;

        // Only the opening counts: the harness, the empty scene and their teardown stay outside
        // the measured time.
        const double seconds = measures::secondsTaken([&] { game.open(Screen::scene()); });
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    state.counters["slowest_ms"] = 1000 * slowest;
} catch (const Error& error) {
    state.SkipWithError(error.what());
}

void forEachLevel(benchmark::internal::Benchmark* run) {
    // The loop counts levels up from 1, so this count makes it end at the last level; another
    // would skip levels or run past them.
    run->Iterations(kLevelCount)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(buildScene<ZVLogo>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVLogin>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVMain>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVSelLvLayer>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVSelHeroLayer>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVShop>)->Apply(forEachLevel);
BENCHMARK(buildScene<ZVGame>)->Apply(forEachLevel);

} // namespace
} // namespace cirrus::playtest
