#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

/// Turns a mix down at once where it would clip, and slowly up again.
class Limiter {
public:
    void process(std::span<float> samples) {
        for (float& sample : samples) {
            peak = std::max({kCeiling, std::abs(sample), peak * kRelease});
            sample *= kCeiling / peak;
        }
    }

private:
    static constexpr float kCeiling = 0.97f;
    static constexpr float kRelease = 0.99995f; ///< a sample: 6 dB in a sixth of a second of stereo

    float peak = kCeiling;
};

} // namespace engine
