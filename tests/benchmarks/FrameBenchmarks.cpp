#include "tests/benchmarks/Desk.h"
#include "tests/benchmarks/Measures.h"

#include <benchmark/benchmark.h>

#include <sstream>

// The frames of the real program as the frame clock prints them, beside those of a bare window.

namespace cirrus::playtest {
namespace {

using namespace measures;

/// How long a frame stood before the next, and the processor time that the program took meanwhile.
struct Frame {
    double shownMs = 0;
    double processorMs = 0;
};

/// The frames that the program printed after a place in its output.
std::vector<Frame> framesSince(const Process& program, std::size_t place) {
    std::vector<Frame> frames;
    std::istringstream lines(program.output.substr(place));
    for (std::string line; std::getline(lines, line);)
        if (Frame frame; std::sscanf(line.c_str(), "frame %lf %lf", &frame.shownMs, &frame.processorMs) == 2)
            frames.push_back(frame);
    return frames;
}

/// Reads what the program prints for a while, and returns where its output stood before.
std::size_t watch(Process& program, double seconds) {
    const std::size_t place = program.output.size();
    readUntil(program, static_cast<int>(1000 * seconds), [] { return false; });
    return place;
}

double longestFrameMs(const std::vector<Frame>& frames) {
    return std::ranges::max(frames, {}, &Frame::shownMs).shownMs;
}

/// The frames of some seconds from now.
std::vector<Frame> framesToCome(Process& program) {
    constexpr double kSeconds = 5;
    std::vector<Frame> frames = framesSince(program, watch(program, kSeconds));
    if (frames.empty())
        throw Error("no frame came: {}", program.output);
    return frames;
}

/// The processor time of a frame, on average.
double processorMsPerFrame(const std::vector<Frame>& frames) {
    double sum = 0;
    for (const Frame& frame : frames)
        sum += frame.processorMs;
    return sum / static_cast<double>(frames.size());
}

constexpr double kSecondsToSettle = 2;
constexpr double kSecondsInBattle = 3;

/// Plays a tour of the screens: the start, with the logo and the daily reward if it comes, then the main
/// menu, level select, pilot select, the shop, the busiest level, its pause and the main menu again, twice,
/// and level select and back to the main menu once more. Notes the longest frame of each change of screen,
/// from the press that makes it to some seconds after the screen has come, beside the frames of a bare
/// window. The second time round, a change is `_again`. To reach: each `_ms` at most 34, the worst of the
/// rounds, but for the `_longest_ms` of the bare window, the main menu and the level, which stay as they are.
void programFrames(benchmark::State& state) try {
    const Desk desk;
    std::map<std::string, std::vector<double>> rounds;
    // Where nothing changes, the longest frame is what the machine's load makes of a frame's usual work.
    const auto noteStill = [&](const std::string& place, Process& program) {
        const std::vector<Frame> frames = framesToCome(program);
        rounds[place + "_cpu_ms"].push_back(processorMsPerFrame(frames));
        rounds[place + "_longest_ms"].push_back(longestFrameMs(frames));
    };
    for ([[maybe_unused]] auto round : state) {
        {
            Process bare(desk.bareWindow(Frames::Timed));
            await(bare, kFirstFrame);
            watch(bare, kSecondsToSettle);
            noteStill("bare", bare);
        }
        Process game(desk.game(Frames::Timed));
        const auto note = [&](const std::string& change, std::size_t pressed,
                              double seconds = kSecondsToSettle) {
            watch(game, seconds);
            rounds[change + "_ms"].push_back(longestFrameMs(framesSince(game, pressed)));
        };
        desk.takeDailyReward(game);
        note("start", 0);
        noteStill("menu", game);
        for (const std::string again : {"", "_again"}) {
            note("menu_to_levels" + again, desk.play(game));
            note("levels_to_pilots" + again, desk.goOn(game));
            note("pilots_to_shop" + again, desk.goOn(game));
            note("entering" + again, desk.startBattle(game), kSecondsInBattle);
            if (again.empty())
                noteStill("level", game);
            note("pausing" + again, desk.pause(game));
            note("pause_to_menu" + again, desk.goBack(game));
        }
        note("menu_to_levels_last", desk.play(game));
        note("levels_to_menu", desk.goBack(game));
        rounds["peak_mb"].push_back(megabytesOf(game.pid(), "VmHWM:"));
    }
    for (const auto& [name, values] : rounds) {
        state.counters[name] = quantile(values, 0.5);
        if (name.ends_with("_ms") && !name.ends_with("cpu_ms"))
            state.counters[name + "_worst"] = std::ranges::max(values);
    }
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(programFrames)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
} // namespace cirrus::playtest
