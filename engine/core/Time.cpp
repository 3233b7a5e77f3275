#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FramePacer::stepsAfter(double seconds) {
    const double passed = seconds * kStepsPerSecond;
    owedSteps = std::min(owedSteps + passed, double{kMostStepsPerFrame});

    // While the account stays near even, a frame takes the steps that its own length suggests. Otherwise the
    // jitter of a 60 Hz display would turn frames into none or two steps whenever they fall on a step's
    // border.
    constexpr double kCredit = 0.25;
    const double suggested = std::round(passed);
    const double balance = owedSteps - suggested;
    const bool isNearEven = suggested >= 1 && balance > -kCredit && balance < 1 + kCredit;
    const double steps = isNearEven ? suggested : std::max(0.0, std::floor(owedSteps));
    owedSteps -= steps;
    return static_cast<int>(steps);
}

} // namespace engine
