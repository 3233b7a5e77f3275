/*
 * Scripts levels 19, 21, 23 and 29 as lists of timed waves. A chain picks a mark with at(), then a
 * release mode, every() for a fixed gap or together() for all at once, and ends in a call that
 * adds ships: column() repeats one flight, group() takes a list of flights, one() adds a single
 * ship. The calls share one Script, so a line without at() depends on the lines before it. Small
 * local helpers build some of the flights.
 */
#include "Classes/levels/idioms/Formations.h"
#include "Classes/levels/page2/Page2.h"

namespace cirrus::levels {

namespace {

/// From the bottom edge, or below it, straight up through the window.
Flight climb(double lane, double from = 0, float amplitude = 1) {
    // Start and end share the lane and differ only in height; a negative from puts the start that
    // far below the edge.
    return line({lane, from}, above(lane), amplitude);
}

Flights climbingArrowhead() {
    // The stagger is in the starting heights: lanes 0.3 and 0.7 begin on the edge, 0.2 and 0.8
    // begin 0.1 below it, and 0.1 and 0.9 begin 0.2 below. Release the group together, since a gap
    // between ships would skew that shape.
    return {climb(0.1, -0.2), climb(0.2, -0.1),    climb(0.3),
            climb(0.7),       climb(0.8, -0.1, 2), climb(0.9, -0.2)};
}

Flights pairAt(double height) {
    // Each ship enters at the top of the lane it stops in, so the two keep to separate lanes and
    // only the height varies.
    return inLanes({0.3, 0.7}, [=](double lane) { return hover(top(lane), {lane, height}); });
}

} // namespace

void level19(Script& script) {
    // Six ships 0.2 apart span five gaps, or 1.0, so the last is due at mark 2, when the column
    // from the other side starts.
    script.at(1).every(0.2).column(6, kEnemyDrone, swayRight(top(0.06), 4));
    script.at(2).every(0.2).column(6, kEnemyDrone, swayLeft(top(0.93), 4));
    script.at(3).together().group(kEnemyTwinGun, drifting({0.2, 0.8, 0.4, 0.6}));
    script.at(6).every(0.3).column(6, kEnemyDrone, swayLeft(top(0.9), 1));
    // Sets neither mark nor gap, so it relies on the column above having just been added; a line
    // put between them could retime it.
    script.column(6, kEnemyDrone, swayRight(top(0.1), 1));
    // PowerUpsOn counts from one: 3 and 4 pick the ships in lanes 0.3 and 0.7, the pair at the
    // front.
    script.at(11).together().group(kEnemyTwinGun, climbingArrowhead(), PowerUpsOn{3, 4});
    script.at(13).together().group(kEnemyTwinGun, {swayLeft(top(0.3), 3, 1), swayLeft(top(0.5), 3, 1)});
    script.at(14).together().group(kEnemyTwinGun, {driftRight(0.6), driftLeft(0.8)});
    script.at(16).one(carrier(kEnemyCrossfire), hover(top(0.5), {0.7, 0.7}));
    script.at(18).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.6), 4));
    script.at(22).every(0.1).group(kEnemyTwinGun, drifting({0.9, 0.8, 0.7}));
    script.at(24).every(0.1).group(kEnemyTwinGun, drifting({0.1, 0.2, 0.3}));
    script.at(25).one(kEnemyCrossfire, hover(top(0.5), {0.3, 0.7}));
    script.at(28).one(carrier(kEnemyCrossfire), hover(top(0.5), {0.7, 0.7}));
    // Marks are absolute, so this column can be listed after the ship at 28 yet start at 27. Its
    // 11 gaps of 0.5 run to 32.5, overlapping the ships at 28 and 32.
    script.at(27).every(0.5).column(12, kEnemyDrone, swayLeft(top(0.9), 4));
    script.at(32).one(kEnemyCrossfire, hover(top(0.5), {0.7, 0.8}));
    script.at(33).one(kEnemyCrossfire, hover(top(0.5), {0.7, 0.6}));
    script.at(34).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.9), 4));
    script.at(37).every(0.5).column(3, kEnemyTwinGun, driftLeft(0.9));
    script.at(38).every(0.5).column(3, kEnemyTwinGun, driftLeft(0.9));
    // Four copies of one flight, due at 39, 41, 43 and 45, so they run through the waves at 40 and
    // 44.
    script.at(39).every(2).group(kEnemyTwinGun, Flights(4, driftLeft(0.5)), PowerUpsOn{1, 4});
    script.at(40).together().group(kEnemyTwinGun, boxIn());
    script.at(44).every(0.5).group(kEnemyTwinGun, crossOver());
    script.at(46).together().group(kEnemyTwinGun, {climb(0.1), climb(0.3), climb(0.7, 0, 2), climb(0.9)});
    script.at(48).every(0.5).group(kEnemyTwinGun, drifting({0.2, 0.8}));
}

void level21(Script& script) {
    script.at(1).every(0.4).column(6, kEnemyScout, waveAcross({0, 0.87}, 4, 1));
    script.at(3).every(0.4).column(6, kEnemyScout, waveAcross({0, 0.67}, -4, -1));
    script.at(5).every(0.1).group(kEnemyTwinGun, fan(0.8), PowerUpsOn{4});
    script.at(7).together().group(kEnemyTwinGun, closeRanks(0.3, 0.7));
    script.at(9).together().group(kEnemyCrossfire, split(0.8), PowerUpsOn{2});
    script.at(12).every(0.4).column(6, kEnemyFighter, swayRight(top(0.4), 2));
    script.at(12).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.6), 2));
    script.at(16).every(1).group(kEnemyTwinGun,
                                 {driftLeft(0.4), driftLeft(0.5), driftRight(0.6), driftRight(0.7)});
    script.at(18).one(kEnemyGunship, hover(top(0.5), {0.7, 0.8}));
    script.at(20).one(carrier(kEnemyTwinGun), driftLeft(0.3));
    // The ships start on opposite sides at height 0.3 and each ends on the other side at 0.7, so
    // straight paths between those points cross at {0.5, 0.5}.
    script.at(21).together().group(kEnemyTwinGun,
                                   {hover({1, 0.3}, {0, 0.7}, 1), hover({0, 0.3}, {1, 0.7}, 1)});
    script.at(22).together().group(kEnemyTwinGun, driftingPair());
    script.at(23).together().group(kEnemyTwinGun, pincer(0.8, 1));
    script.at(24).every(0.1).group(kEnemyTwinGun, driftingPair());
    script.at(25).together().group(kEnemyTwinGun, pincer(1, 0.1));
    script.at(26).one(kEnemyGunship, hover(top(0.5), {0.7, 0.8}));
    script.at(26).together().group(kEnemyTwinGun, driftingPair(), PowerUpsOn{2});
    script.at(27).together().group(kEnemyTwinGun, driftingPair());
    script.at(28).together().group(kEnemyTwinGun, pincer(0.3, 0.1));
    script.at(29).together().group(kEnemyTwinGun, pincer(0.3, 0.4));
    script.one(carrier(kEnemyCrossfire), hover(top(0.5), {0.7, 0.8}));
    script.at(30).together().group(kEnemyTwinGun, driftingPair(0.8, 0.2));
    script.at(31).every(0.5).column(6, kEnemyDrone, swayLeft(top(0.4), 1));
    script.at(32).every(0.5).column(6, kEnemyScout, swayRight(top(0.6), 1));
    script.at(33).together().group(kEnemyTwinGun, drifting({0.2, 0.4, 0.6, 0.8}), PowerUpsOn{1});
}

void level23(Script& script) {
    script.at(1).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.8), 2));
    script.at(3).every(0.4).column(6, kEnemyFighter, swayRight(top(0.2), 2));
    script.at(5).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.8), 2));
    script.at(6).together().group(kEnemyTwinGun, drifting({0.2, 0.4, 0.6, 0.8}), PowerUpsOn{2, 3});
    script.at(7).every(0.4).column(6, kEnemyFighter, swayRight(top(0.2), 2));
    script.at(8).together().group(kEnemyCruiser, split(0.8), PowerUpsOn{1, 2});
    script.at(9).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.8), 2));
    script.at(11).every(0.4).column(6, kEnemyFighter, swayLeft(top(0.4), 2));
    script.at(12).one(carrier(kEnemyGunship), hover(top(0.5), {0.7, 0.8}));
    script.at(16).every(0.4).column(6, kEnemyOrbiter, sway(top(0.5), 4));
    script.at(18).every(0.4).column(6, kEnemyOrbiter, swayLeft(top(0.8), 4));
    script.at(20).every(0.4).column(6, kEnemyOrbiter, swayRight(top(0.4), 4));
    script.at(20).every(0.4).column(6, kEnemyOrbiter, swayLeft(top(0.8), 4));
    script.at(25).together().group(kEnemyCruiser, pairAt(0.8));
    script.at(26).together().group(kEnemyCruiser, pairAt(0.6));
    // Each pass names mark 30 again, so the three columns start side by side, 18 scouts in all.
    for (const double lane : {0.3, 0.5, 0.7})
        script.at(30).every(0.4).column(6, kEnemyScout, sway(top(lane), 2));
    script.at(33).every(0.1).group(kEnemyTwinGun, picketLine(0.8), PowerUpsOn{2});
    for (const double lane : {0.1, 0.2, 0.3})
        script.at(37).every(0.4).column(6, kEnemyScout, waveAcross(top(lane), 4, 3));
    script.at(39).together().mixedGroup({kEnemyBomber, kEnemyGunship}, split(0.8));
    script.at(40).every(0.1).group(kEnemyTwinGun, picketLine(0.5), PowerUpsOn{4});
    script.at(42).together().group(kEnemyCruiser, trident(), PowerUpsOn{2});
    script.at(44).every(0.1).group(kEnemyTwinGun, scatter());
}

void level29(Script& script) {
    // With a gap of 0.1 between ships, the order of the lanes sets the order of entry, so the
    // walls below build up from right to left.
    const Lanes rightToLeft{0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1};
    raidsFromTheLeft(script, 4, 5);
    script.at(5).one(kEnemyGunship, hover(top(0.5), {0.5, 0.8}));
    script.at(6).together().group(kEnemyCruiser, split(0.7));
    script.at(7).every(1).column(6, kEnemyStar, swayLeft(top(0.9), 3));
    script.column(6, kEnemyStar, swayRight(top(0.1), 3));
    script.at(15).every(0.5).group(kEnemyTwinGun, drifting({0.2, 0.8, 0.4, 0.6}));
    script.at(18).every(0.1).group(kEnemyTwinGun, fullFan(0.8, 0.8), PowerUpsOn{4, 12});
    script.at(22).every(0.1).group(kEnemyTwinGun, fullFan(0.6, 0.7), PowerUpsOn{4});
    script.at(23).every(0.5).column(6, kEnemyOrbiter, swayRight(top(0.5), 2));
    script.at(24).every(0.5).column(6, kEnemyOrbiter, swayRight(top(0.3), 2));
    script.at(25).every(0.5).column(6, kEnemyOrbiter, swayRight(top(0.7), 2));
    script.at(26).every(0.8).column(6, kEnemyStar, waveAcross({0, 0.7}, 4, 1));
    script.at(28).one(carrier(kEnemyCruiser), hover(top(0.5), {0.5, 0.7}));
    script.at(31).together().mixedGroup({kEnemyBomber, kEnemyGunship}, scissors());
    script.at(34).together().group(kEnemyGunship, threeFronts());
    script.at(36).every(0.1).group(kEnemyStar, wall(rightToLeft, 1, 0.7), PowerUpsOn{3});
    script.at(39).every(0.1).group(kEnemyOrbiter, wall(rightToLeft, 0, 0.4));
    // Eighteen ships have 17 gaps of 0.5, so the last is due at 48.5, before the closing wave at
    // 50.
    script.at(40).every(0.5).column(18, kEnemyScout, waveAcross({0, 0.7}, 4, 1));
    // Two arms close in from the edges, 0.9 to 0.6 and 0.1 to 0.4, leaving lane 0.5 free for the
    // carrier.
    script.at(50).every(0.1).group(kEnemyFighter, descending({0.9, 0.8, 0.7, 0.6}), PowerUpsOn{1});
    script.at(50).every(0.1).group(kEnemyFighter, descending({0.1, 0.2, 0.3, 0.4}));
    script.at(50).one(carrier(kEnemyFighter), descend(0.5, 3));
}

} // namespace cirrus::levels
