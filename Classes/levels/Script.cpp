/*
 * Turns script calls into entries of the level's spawn queue. The cursor and the step are the
 * level's own addTime and addTimeStep, so scripts made for the same level share them and a script
 * itself holds no state but the reference.
 */
#include "Classes/levels/Script.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"

namespace cirrus::levels {
namespace {

ItemCounts dropsOf(Cargo cargo) {
    return {cargo == kPowerUp ? 1 : 0, cargo == kFullPower ? 1 : 0, 0};
}

} // namespace

int Script::tier() {
    return registry().game->tier;
}

float Script::now() const {
    return level.addTime;
}

Script& Script::at(float time) {
    level.addTime = time;
    return *this;
}

Script& Script::wait(float seconds) {
    // A negative wait moves the cursor back, which lets waves overlap.
    return at(now() + seconds);
}

Script& Script::every(float step) {
    level.addTimeStep = step;
    return *this;
}

void Script::one(Plane plane, const Flight& flight) {
    level.initAddEnemyData(now(), flight.start, plane.kind, flight.move, dropsOf(plane.cargo));
}

void Script::column(int count, kEnemy kind, const Flight& flight) {
    level.initAddEnemyDatas(count, level.addTimeStep, now(), flight.start, kind, flight.move);
}

void Script::column(int count, kEnemy kind, const Flight& flight, CargoOn cargoOn) {
    level.initAddEnemyDatas_haveitem(count, level.addTimeStep, now(), flight.start, kind, flight.move,
                                     cargoOn.place, dropsOf(cargoOn.cargo));
}

void Script::group(kEnemy kind, const Flights& flights, const PowerUpsOn& carriers) {
    mixedGroup({kind}, flights, carriers);
}

void Script::mixedGroup(const std::vector<kEnemy>& kinds, const Flights& flights,
                        const PowerUpsOn& carriers) {
    for (std::size_t i = 0; i < flights.size(); ++i) {
        // Carriers count from 1 and the index from 0, so {8} puts the power-up on flights[7].
        const bool isCarrier = carriers.contains(static_cast<int>(i) + 1);
        // The kinds repeat along the flights. The list must not be empty when there are flights,
        // or the remainder divides by zero.
        one({kinds[i % kinds.size()], isCarrier ? kPowerUp : kNoCargo}, flights[i]);
    }
}

} // namespace cirrus::levels
