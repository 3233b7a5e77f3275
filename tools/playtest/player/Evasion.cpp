/*
 * Chooses the pilot's next move by trying a fixed set of dashes and scoring each as the distance
 * left to the goal plus its risk. Threats are registered first, relative to where she is, so she
 * must not move between that and the choice. A dash is judged in two parts, the flight and the
 * wait at its end, each by how closely every threat passes.
 */
#include "tools/playtest/player/Evasion.h"

#include "Classes/battle/Angles.h"

namespace cirrus::playtest {
namespace {

constexpr float kLookAheadSteps = 36;
constexpr float kComfortableGap = 30; // points
constexpr int kDirections = 12;
constexpr std::array kDashLengths{14.0f, 50.0f, 130.0f};

// Costs, in points of distance from the goal.
constexpr float kCostOfBrushing = 400;
constexpr float kCostOfHit = 3000;

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

/// When and how closely something passes the origin.
struct Passage {
    float step;
    float gap;
};

Passage nearestPassage(Vec2 start, Vec2 velocity, float steps) {
    const float speedSquared = dot(velocity, velocity);
    // The moment of least distance on a straight path, held between now and `steps`. From (0, 100)
    // at (0, -10) per step it is 1000 / 100 = 10. Something moving away gets 0, and something at
    // rest is kept from a division by zero.
    const float step = speedSquared > 0 ? std::clamp(-dot(start, velocity) / speedSquared, 0.0f, steps) : 0;
    return {step, length(start + velocity * step)};
}

/// What is further off in time counts for less, since there will be other chances to get away.
float costOf(float clearance, float step) {
    if (clearance >= kComfortableGap)
        return 0;
    // A clearance of 15 costs 400 * 0.5 * 0.5 = 100 at step 0 and 50 at step 6. Below zero the
    // closeness passes 1, so a deeper overlap costs more still.
    const float closeness = 1 - clearance / kComfortableGap;
    const float cost = kCostOfBrushing * closeness * closeness + (clearance < 0 ? kCostOfHit : 0);
    return cost / (1 + step / 6);
}

Vec2 firstStepOf(Vec2 dash) {
    return direction({}, dash) * std::min(length(dash), Evasion::kTopSpeed);
}

} // namespace

void Evasion::avoid(const Blip& blip, float reach) {
    const Vec2 offset = blip.position - pilot.position();
    // What stays further off than this can't come uncomfortably near even after her longest dash,
    // so it is dropped here.
    if (nearestPassage(offset, blip.velocity, kLookAheadSteps).gap <
        reach + kComfortableGap + kDashLengths.back())
        threats.push_back({offset, blip.velocity, reach});
}

float Evasion::riskOf(Vec2 dash) const {
    const Vec2 stride = firstStepOf(dash);
    const float dashSteps = std::max(1.0f, length(dash) / kTopSpeed);
    float risk = 0;
    for (const auto& [offset, velocity, reach] : threats) {
        // Seen from the moving pilot, so she stays at the origin and only the threat moves.
        const Vec2 closing = velocity - stride;
        // Starts one step ahead, since the first stride is made before anything can touch her
        // anew.
        const Passage dashing = nearestPassage(offset + closing, closing, dashSteps - 1);
        const Passage waiting =
            nearestPassage(offset + closing * dashSteps, velocity, kLookAheadSteps - dashSteps);
        // The worse of the two parts, not their sum, so one threat isn't charged twice.
        risk += std::max(costOf(dashing.gap - reach, dashing.step),
                         costOf(waiting.gap - reach, dashSteps + waiting.step));
    }
    return risk;
}

Evasion::Move Evasion::towards(Vec2 goal) const {
    const Vec2 here = pilot.position();
    Move best;
    float leastCost = std::numeric_limits<float>::infinity();
    const auto consider = [&](Vec2 wish) {
        // Scored by where she would really end up, as the edge of her reach may cut a dash short.
        const Vec2 end = pilot.nearestReachable(here + wish);
        const float detour = distance(end, goal);
        // Risk is never negative, so a dash that is already too far off can't win and needs no
        // risk worked out.
        if (detour >= leastCost)
            return;
        const float risk = riskOf(end - here);
        if (detour + risk < leastCost) {
            leastCost = detour + risk;
            // Only the first step is returned, as the choice is made again each step. The mark for
            // cornered is 1500: a bare touch costs 3400 now and still 1700 six steps away.
            best = {firstStepOf(end - here), risk > kCostOfHit / 2};
        }
    };

    // Heading straight for the goal comes first: if it is cheap, it rules out most of the 36
    // dashes below early.
    consider(direction(here, goal) * std::min(distance(here, goal), kDashLengths.back()));
    consider({});
    for (int i = 0; i < kDirections; ++i) {
        const Vec2 heading = unitAt(360.0f / kDirections * static_cast<float>(i));
        for (const float dashLength : kDashLengths)
            consider(heading * dashLength);
    }
    return best;
}

} // namespace cirrus::playtest
