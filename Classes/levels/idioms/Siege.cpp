/*
 * Plays a fixed run of lone attackers on one running cursor, then lets a level add more that make
 * for the last post. A single at(0) anchors the run, so every later time is a sum of waits and
 * spawn spacings, and a changed wait shifts all that follows. reinforceSiege starts from wherever
 * the cursor stands and so belongs after siege.
 */
#include "Classes/levels/idioms/Siege.h"

#include "Classes/levels/idioms/RandomEntries.h"

namespace cirrus::levels {
namespace {

Flight takePost(Spot post) {
    return hover(anywhereAbove(), post, 2);
}

} // namespace

void siege(Script& script, SiegeForce force) {
    const bool isHeavy = force == SiegeForce::Heavy;
    // The parameters are Plane rather than auto so that bare kinds, carriers and a braced pair
    // such as {kEnemyGunship, kFullPower} all convert.
    const auto either = [=](Plane light, Plane heavy) { return isHeavy ? heavy : light; };
    const float lull = isHeavy ? 2 : 1;

    // The 0.5 s spacing stays in force through the waits below. The 28 attackers before the
    // closing one take 14 s of it and the waits 20 s, so the closing one comes at 34 s in a light
    // siege, and at 36 s in a heavy one with its longer lulls.
    script.at(0).every(0.5).one(carrier(kEnemyCrossfire), takePost({0.4, 0.89}));
    script.one(either(kEnemyTwinGun, kEnemyGunship), takePost({0.8, 0.5}));
    script.wait(1).one(kEnemyCrossfire, hover({kLeftSide, 0.7}, {0.3, 0.6}, 2));
    script.wait(2).one(either(kEnemyTwinGun, carrier(kEnemyCruiser)), takePost({0.5, 0.5}));
    script.one(kEnemyGunship, takePost({0.2, 0.6}));
    script.wait(1).one(either(kEnemyTwinGun, kEnemyGunship), takePost({0.5, 0.9}));
    script.one(kEnemyCruiser, takePost({0.8, 0.5}));
    script.one(either(kEnemyTwinGun, kEnemyCruiser), takePost({0.2, 0.89}));
    script.wait(2).one(kEnemyBomber, takePost({0.8, 0.6}));
    script.one(either(kEnemyTwinGun, {kEnemyGunship, kFullPower}), takePost({0.5, 0.5}));
    script.wait(2).one(kEnemyGunship, takePost({0.7, 0.8}));
    script.wait(2).one(either(kEnemyTwinGun, kEnemyCruiser), takePost({0.6, 0.4}));
    script.one(kEnemyCruiser, takePost({0.2, 0.7}));
    script.wait(1).one(either(kEnemyTwinGun, kEnemyCruiser), takePost({0.6, 0.4}));
    script.one(kEnemyCruiser, takePost({0.6, 0.4}));
    script.wait(1).one(either(carrier(kEnemyTwinGun), carrier(kEnemyCruiser)), takePost({0.6, 0.4}));
    script.one(kEnemyCruiser, takePost({0.6, 0.4}));
    script.one(either(kEnemyTwinGun, kEnemyCruiser), takePost({0.2, 0.89}));
    script.wait(2).one(kEnemyBomber, takePost({0.8, 0.6}));
    script.wait(1).one(either(kEnemyCrossfire, kEnemyCruiser), takePost({0.5, 0.5}));
    script.one(kEnemyGunship, takePost({0.2, 0.6}));
    script.wait(1).one(either(kEnemyTwinGun, kEnemyCruiser), takePost({0.6, 0.4}));
    script.one(kEnemyCruiser, takePost({0.6, 0.4}));
    script.wait(2).one(either(kEnemyCrossfire, kEnemyCruiser), takePost({0.6, 0.4}));
    script.one(kEnemyCruiser, takePost({0.6, 0.4}));
    script.one(either(kEnemyTwinGun, carrier(kEnemyCruiser)), takePost({0.2, 0.89}));
    script.wait(lull).one(kEnemyBomber, takePost({0.8, 0.6}));
    script.wait(lull).one(either(kEnemyCrossfire, kEnemyCruiser), takePost({0.5, 0.5}));
    reinforceSiege(script, 0, {either(carrier(kEnemyGunship), kEnemyGunship)});
}

void reinforceSiege(Script& script, float pause, std::initializer_list<Plane> planes) {
    // The wait precedes each plane, the first included, and adds to the spacing siege left: a
    // pause of 1 puts newcomers 1.5 s apart.
    for (const Plane plane : planes)
        script.wait(pause).one(plane, takePost({0.2, 0.6}));
}

} // namespace cirrus::levels
