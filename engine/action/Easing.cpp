#include "engine/action/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;

/// What is left of a swing that halves ten times on the way.
float decay(float progress) {
    return progress >= 1 ? 0 : std::exp2(-10 * progress);
}

} // namespace

float sineOut(float progress) {
    return std::sin(progress * kPi / 2);
}

float sineInOut(float progress) {
    return (1 - std::cos(progress * kPi)) / 2;
}

float exponentialOut(float progress) {
    return 1 - decay(progress);
}

float elasticOut(float progress) {
    return 1 - decay(progress) * std::cos(2 * kPi * progress / kElasticPeriod);
}

float elasticIn(float progress) {
    return 1 - elasticOut(1 - progress);
}

// A ball that falls for one unit of time and then bounces three times, each half as long as the one before.
float bounceOut(float progress) {
    constexpr std::array kHalfArcs{1.0f, 0.5f, 0.25f, 0.125f};
    constexpr float kWholeTime = 2.75f;
    float sinceLanding = progress * kWholeTime + kHalfArcs[0];
    for (const float half : kHalfArcs) {
        if (sinceLanding < 2 * half)
            return 1 - sinceLanding * (2 * half - sinceLanding);
        sinceLanding -= 2 * half;
    }
    return 1;
}

float bounceIn(float progress) {
    return 1 - bounceOut(1 - progress);
}

} // namespace engine::ease
