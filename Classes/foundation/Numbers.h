#pragma once

#include <algorithm>
#include <limits>
#include <string_view>

namespace cirrus {

inline constexpr int kLargestInt = std::numeric_limits<int>::max();
inline constexpr int kSmallestInt = std::numeric_limits<int>::min();

/// The nearest int. Every int, and every sum or product of two that lies in range, is exact as a double.
constexpr int nearestInt(double value) {
    return static_cast<int>(std::clamp<double>(value, kSmallestInt, kLargestInt));
}

/// A sum that stops at the ends of the range, as all coins, counts and scores must.
constexpr int cappedSum(int a, int b) {
    return nearestInt(static_cast<double>(a) + b);
}

/// The nearest int to an optional sign and the leading digits; 0 when there are none.
constexpr int leadingInt(std::string_view text) {
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+'))
        text.remove_prefix(1);
    constexpr double kBeyondAnyInt = 1e10;
    double magnitude = 0;
    for (const char digit : text.substr(0, text.find_first_not_of("0123456789")))
        magnitude = std::min(magnitude * 10 + (digit - '0'), kBeyondAnyInt);
    return nearestInt(isNegative ? -magnitude : magnitude);
}

} // namespace cirrus
