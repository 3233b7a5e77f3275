#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace engine {

/// The two random sources: a 48-bit generator that repeats at every launch, and a self-seeding 32-bit one.
class Random {
public:
    /// Makes both sources repeatable; the 48-bit one is seeded as srand48() does it.
    void seed(std::uint32_t value);

    /// The 48-bit generator's next 31 bits, as lrand48() gives them.
    std::int32_t next();

    /// `next()` scaled to [0, 1] in single precision; its top 64 values round up to 1.
    float fraction() { return static_cast<float>(next()) * 0x1p-31f; }

    /// 32 bits from the self-seeding source.
    std::uint32_t entropy() { return static_cast<std::uint32_t>(selfSeeded()); }

private:
    static constexpr unsigned short kLowWord = 0x330E;

    std::array<unsigned short, 3> state{kLowWord, 0xABCD, 0x1234};
    std::mt19937 selfSeeded{std::random_device{}()};
};

} // namespace engine
