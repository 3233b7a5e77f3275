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

/// The processor time of a frame, on average over some seconds of them.
double processorMsPerFrame(Process& program) {
    constexpr double kSeconds = 5;
    const std::vector<Frame> frames = framesSince(program, watch(program, kSeconds));
    if (frames.empty())
        throw Error("no frame came: {}", program.output);
    double sum = 0;
    for (const Frame& frame : frames)
        sum += frame.processorMs;
    return sum / static_cast<double>(frames.size());
}

/// The longest frame from the press that leads into a battle to some seconds into it.
double longestFrameEntering(const Desk& desk, Process& game) {
    constexpr double kSecondsInBattle = 3;
    const std::size_t pressed = desk.enterBattle(game);
    watch(game, kSecondsInBattle);
    return longestFrameMs(framesSince(game, pressed));
}

/// Plays the way from the start through the main menu into the busiest level, back to the main menu and into
/// the level again, and notes the frames on the way, beside those of a bare window. To reach: `entering_ms`
/// and `entering_again_ms` at most 34, each the worst of the rounds.
void programFrames(benchmark::State& state) try {
    constexpr double kSecondsToSettle = 2;
    const Desk desk;
    std::map<std::string, std::vector<double>> rounds;
    for ([[maybe_unused]] auto round : state) {
        {
            Process bare(desk.bareWindow(Frames::Timed));
            await(bare, kFirstFrame);
            watch(bare, kSecondsToSettle);
            rounds["bare_cpu_ms"].push_back(processorMsPerFrame(bare));
        }
        Process game(desk.game(Frames::Timed));
        desk.takeDailyReward(game);
        watch(game, kSecondsToSettle);
        rounds["menu_cpu_ms"].push_back(processorMsPerFrame(game));
        rounds["entering_ms"].push_back(longestFrameEntering(desk, game));
        rounds["level_cpu_ms"].push_back(processorMsPerFrame(game));
        desk.leaveBattle(game);
        watch(game, kSecondsToSettle);
        rounds["entering_again_ms"].push_back(longestFrameEntering(desk, game));
        rounds["peak_mb"].push_back(megabytesOf(game.pid(), "VmHWM:"));
    }
    for (const auto& [name, values] : rounds)
        state.counters[name] = quantile(values, 0.5);
    for (const std::string name : {"entering_ms", "entering_again_ms"})
        state.counters[name + "_worst"] = std::ranges::max(rounds[name]);
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(programFrames)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
} // namespace cirrus::playtest
