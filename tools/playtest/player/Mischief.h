#pragma once

#include "tools/playtest/harness/Doubles.h"

#include <random>

// What a monkey's world is made of: dice, stores in any state, and a service that can't be trusted.

namespace cirrus::playtest {

/// Chance that is no part of the game's own, and the same for a seed on every computer.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : generator(seed) {}

    int below(int limit) { return static_cast<int>(generator() % static_cast<unsigned>(limit)); }
    bool oneIn(int count) { return below(count) == 0; }

    template <class List>
    const auto& among(const List& list) {
        return *std::next(std::begin(list), below(static_cast<int>(std::size(list))));
    }

private:
    std::mt19937 generator;
};

/// The store of a new install, of a player well on the way, or of one that was then edited by hand.
engine::MemoryStore::Values anyStore(Dice& dice);

/// What the service might answer at this moment: mostly sense, sometimes a refusal, sometimes rubbish.
std::string anyReply(Dice& dice, const engine::HttpRequest& request, std::time_t now);

/// What might be typed or pasted.
std::string anyText(Dice& dice);

} // namespace cirrus::playtest
