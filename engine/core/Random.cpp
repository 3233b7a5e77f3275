/*
 * Keeps the 48-bit state in the object, so lrand48()'s own sequence is neither used nor disturbed.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace engine {

void Random::seed(std::uint32_t value) {
    // Lowest word first, as nrand48() expects.
    state = {kLowWord, static_cast<unsigned short>(value), static_cast<unsigned short>(value >> 16)};
    selfSeeded.seed(value);
}

std::int32_t Random::next() {
    return static_cast<std::int32_t>(nrand48(state.data()));
}

} // namespace engine
