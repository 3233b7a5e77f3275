#pragma once

#include "Classes/battle/pilot/ZVBaseHero.h"
#include "tools/playtest/player/Radar.h"

namespace cirrus::playtest {

/// Finds the pilot a way between what can hurt her, on the guess that all of it flies straight on.
class Evasion {
public:
    /// As fast as a quick thumb, in points per step.
    static constexpr float kTopSpeed = 14;

    /// One step's move.
    struct Move {
        Vec2 offset;
        bool isCornered = false; ///< even this way a hit is near
    };

    explicit Evasion(const ZVBaseHero& flying) : pilot(flying) {}

    /// Minds something that hurts within this reach of her centre.
    void avoid(const Blip& blip, float reach);

    /// The start of the dash that best weighs safety against getting to the goal.
    Move towards(Vec2 goal) const;

private:
    /// A danger, as seen from the pilot.
    struct Threat {
        Vec2 offset;
        Vec2 velocity;
        float reach;
    };

    /// The risk of dashing by an offset and waiting there.
    float riskOf(Vec2 dash) const;

    const ZVBaseHero& pilot;
    std::vector<Threat> threats;
};

} // namespace cirrus::playtest
