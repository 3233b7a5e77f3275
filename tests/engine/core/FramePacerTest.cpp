#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

namespace engine {
namespace {

/// A minute of a host's loop on a display that holds each frame back until its next refresh. Gives how many
/// frames took each number of steps.
std::map<int, int> framesBySteps(double refreshRate) {
    constexpr double kWork = 0.002;
    std::mt19937 random;
    std::uniform_real_distribution lateness(0.0, 0.001);

    FramePacer pacer;
    std::map<int, int> frames;
    for (double last = 0, now = 0; now < 60;) {
        const int steps = pacer.stepsAfter(now - std::exchange(last, now));
        ++frames[steps];
        const double shown = steps > 0 ? std::ceil((now + kWork) * refreshRate) / refreshRate : now;
        now = std::max(shown, now + pacer.secondsToNextStep()) + lateness(random);
    }
    return frames;
}

TEST(FramePacer, TheGameRunsAtOneSpeedOnEveryDisplay) {
    for (const double refreshRate : {30.0, 50.0, 59.94, 60.0, 75.0, 144.0, 1e6}) {
        int total = 0;
        for (const auto& [steps, frames] : framesBySteps(refreshRate))
            total += steps * frames;
        EXPECT_NEAR(total, 60 * kStepsPerSecond, 3) << refreshRate;
    }
}

TEST(FramePacer, ASixtyHertzDisplayGetsOneStepInEveryFrameDespiteJitter) {
    EXPECT_GE(framesBySteps(60)[1], 60 * kStepsPerSecond - 3);
}

TEST(FramePacer, AStallIsCaughtUpByAFewStepsAndTheRestDropped) {
    FramePacer pacer;
    EXPECT_EQ(pacer.stepsAfter(10), FramePacer::kMostStepsPerFrame);
    EXPECT_EQ(pacer.stepsAfter(kStepSeconds), 1);
}

} // namespace
} // namespace engine
