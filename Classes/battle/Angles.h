#pragma once

#include "Classes/foundation/ZVTools.h"

#include <numbers>

namespace cirrus {

constexpr float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

/// The unit vector at an angle, in degrees anticlockwise from the right.
inline Vec2 unitAt(float degrees) {
    return {std::cos(radians(degrees)), std::sin(radians(degrees))};
}

/// How many degrees clockwise a line leans from the vertical, by the facing rules' π.
inline float leanOf(Vec2 line) {
    return static_cast<float>(std::atan(line.x / line.y) * 180 / kRoughPi);
}

} // namespace cirrus
