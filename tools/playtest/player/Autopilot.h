#pragma once

#include "tools/playtest/harness/Harness.h"
#include "tools/playtest/player/Radar.h"

namespace cirrus::playtest {

/// Flies the running battle by real touches, from what a player can see. It dodges, aims, collects, calls
/// escorts, bombs, takes every revive and taps through the tutorial's boards.
class Autopilot {
public:
    explicit Autopilot(Harness& harness) : game(harness) {}

    /// Whether there is a battle that has not come to its result yet.
    static bool isFlying();

    /// Looks at the battle and makes the touches for the next step, without taking that step.
    void touch();

    /// Plays until the result is shown or the tutorial is over, and returns the steps that took. A battle
    /// that won't end is an `Error`.
    int flyToTheEnd(const std::function<void()>& afterEachStep = {});

private:
    /// Returns whether a board or a dialog was waiting for a tap.
    static bool answerDialog();
    void steerAndFight();
    /// Where she would best be if nothing could hurt her.
    Vec2 chooseGoal() const;
    void useSupplies(bool isCornered) const;

    Harness& game;
    Radar bullets;
    Radar enemies;
    Radar bosses;
    Radar items;
};

} // namespace cirrus::playtest
