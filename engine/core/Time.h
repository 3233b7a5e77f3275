#pragma once

#include <ctime>

namespace engine {

/// The game advances in fixed steps, whatever the display's rate.
inline constexpr int kStepsPerSecond = 60;
inline constexpr float kStepSeconds = 1.0f / kStepsPerSecond;

/// Two moments this close are the same, so that 0.1 s is six steps although neither is exact in binary.
inline constexpr double kTimeTolerance = 1e-5;

/// Turns the real time between frames into a number of steps.
class FramePacer {
public:
    /// A slow frame is caught up by this many steps at most; the rest of a stall is dropped.
    static constexpr int kMostStepsPerFrame = 5;

    /// How many steps are due now that `seconds` more have passed.
    int stepsAfter(double seconds);

    /// How long a host may sleep before the next step is due.
    double secondsToNextStep() const { return (1 - owedSteps) / kStepsPerSecond; }

private:
    double owedSteps = 0;
};

/// The calendar clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;
};

/// The computer's own clock.
class SystemClock final : public Clock {
public:
    std::time_t now() const override { return std::time(nullptr); }
};

} // namespace engine
