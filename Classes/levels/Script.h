#pragma once

#include "Classes/levels/Flight.h"

#include <set>

namespace cirrus {
class ZVLvLayer;
}

namespace cirrus::levels {

/// What an enemy leaves behind besides its coins.
enum Cargo { kNoCargo, kPowerUp, kFullPower };

/// An enemy of some kind, and its cargo.
struct Plane {
    constexpr Plane(kEnemy ofKind, Cargo holding = kNoCargo) : kind(ofKind), cargo(holding) {}

    kEnemy kind;
    Cargo cargo;
};

constexpr Plane carrier(kEnemy kind) {
    return {kind, kPowerUp};
}

/// The one enemy of a column that has cargo, counted from 1.
struct CargoOn {
    int place = 0;
    Cargo cargo = kPowerUp;
};

/// The enemies of a group that carry a power-up, counted from 1.
using PowerUpsOn = std::set<int>;

/// Writes a level's timeline into its spawn queue. Each enemy is queued at the cursor and moves it on by one
/// step, so a wave follows the one before it unless the script says otherwise. Enemies that are due at the
/// same time enter in the order in which they were written.
class Script {
public:
    explicit Script(ZVLvLayer& toFill) : level(toFill) {}

    /// The battle's difficulty, from 1.
    static int tier();

    // The cursor and its step, in seconds.

    float now() const;
    Script& at(float time);
    Script& wait(float seconds);
    Script& every(float step);
    Script& together() { return every(0); }

    void one(Plane plane, const Flight& flight);
    /// Enemies of one kind, one behind the other on the same flight.
    void column(int count, kEnemy kind, const Flight& flight);
    void column(int count, kEnemy kind, const Flight& flight, CargoOn cargoOn);
    /// One enemy on each flight.
    void group(kEnemy kind, const Flights& flights, const PowerUpsOn& carriers = {});
    /// The same with kinds that take turns.
    void mixedGroup(const std::vector<kEnemy>& kinds, const Flights& flights,
                    const PowerUpsOn& carriers = {});

private:
    ZVLvLayer& level;
};

} // namespace cirrus::levels
