/*
 * Builds lists of flights, one flight for each enemy, either placed by hand or by running one
 * flight function over a row of lanes. The order in a list matters, since a group launches in that
 * order and counts its carriers by it. The raids at the end differ: they write straight to the
 * script, with random entries.
 */
#include "Classes/levels/idioms/Formations.h"

#include "Classes/levels/idioms/RandomEntries.h"

namespace cirrus::levels {

Flights drifting(Lanes lanes) {
    return inLanes(lanes, driftLeft);
}

Flights descending(Lanes lanes) {
    return inLanes(lanes, [](double lane) { return descend(lane, 3); });
}

Flights driftingPair(double first, double second) {
    return {driftLeft(first), driftRight(second)};
}

Flights fan(double height) {
    const auto place = [=](double from, double to) { return hover(top(from), {to, height}); };
    // Each wing is listed from the outside in, left wing first. Starts 0.1 apart close up to 0.08,
    // which leaves the middle free from 0.36 to 0.64.
    return {place(0.1, 0.12), place(0.2, 0.2), place(0.3, 0.28), place(0.4, 0.36),
            place(0.9, 0.88), place(0.8, 0.8), place(0.7, 0.72), place(0.6, 0.64)};
}

Flights fullFan(double height, double middleHeight) {
    Flights flights = fan(height);
    // These come down straight, and as they are appended they count as places 9 to 13.
    for (const double lane : {0.46, 0.48, 0.5, 0.52, 0.54})
        flights.push_back(hover(top(lane), {lane, middleHeight}));
    return flights;
}

Flights picketLine(double height) {
    return inLanes({0, 0.2, 0.4, 0.6, 0.8}, [=](double lane) {
        // The shift of 0.1 centres the line: lanes 0 to 0.8 end at 0.1 to 0.9.
        return hover(top(lane), {lane + 0.1, height});
    });
}

Flights wall(Lanes lanes, double edge, double height) {
    return inLanes(lanes, [=](double lane) { return hover({lane, edge}, {lane - 0.02, height}); });
}

Flights split(double height) {
    return {hover(top(0.5), {0.3, height}), hover(top(0.5), {0.7, height})};
}

Flights scissors() {
    return {hover(top(0.3), {0.7, 0.6}), hover(top(0.7), {0.3, 0.6})};
}

Flights threeFronts() {
    // The side planes fly past the middle, the right one to 0.4 and the left one to 0.6, so their
    // paths cross.
    return {hover(top(0.5), {0.5, 0.8}), hover({1, 0.3}, {0.4, 0.6}), hover({0, 0.3}, {0.6, 0.6})};
}

Flights trident() {
    return {hover(top(0.1), {0.3, 0.7}), hover(top(0.5), {0.5, 0.7}), hover(top(0.9), {0.7, 0.7})};
}

Flights scatter() {
    return inLanes({0.1, 0.3, 0.7, 0.9, 0.5}, [](double lane) { return sway(top(lane), 2); });
}

Flights boxIn() {
    return {hover({1, 0.3}, {0.8, 0.3}, 1), hover({0, 0.3}, {0.2, 0.3}, 1), hover({1, 0.6}, {0.8, 0.6}, 1),
            hover({0, 0.6}, {0.2, 0.6}, 1)};
}

Flights closeRanks(double fromHeight, double height) {
    return inLanes({0.2, 0.4, 0.6, 0.8}, [=](double lane) {
        // Lanes 0.2 and 0.4 enter from the left, 0.6 and 0.8 from the right.
        const double nearerSide = lane < 0.5 ? 0 : 1;
        return hover({nearerSide, fromHeight}, {lane, height}, 1);
    });
}

Flights crossOver() {
    return {hover({1, 0.3}, {0.3, 0.6}, 1), hover({0, 0.3}, {0.7, 0.6}, 1)};
}

Flights pincer(double fromHeight, double inset) {
    return {hover({0, fromHeight}, {inset, 0.5}, 1), hover({1, fromHeight}, {1 - inset, 0.5}, 1)};
}

void raidsFromTheLeft(Script& script, float fourthAt, float fifthAt) {
    // Writes at whatever cursor and step the caller has set. The leader gets a draw of its own,
    // and the six followers share a single one, so they stay in file.
    const auto droneLeads = [&](double leaderX, kEnemy followers, double followersX, double targetLeft) {
        constexpr double kHighest = 0.7;
        script.one(kEnemyDrone, SideEntry{leaderX, kHighest}.draw());
        script.column(6, followers, SideEntry{followersX, kHighest, targetLeft}.draw());
    };
    // This raid has a twin gun in front and default entries, so it does not go through droneLeads.
    script.at(1).every(0.5).one(kEnemyTwinGun, SideEntry{}.draw());
    script.column(6, kEnemyDrone, SideEntry{}.draw());
    // Going back to a fixed time makes the raids overlap: at 0.5 s a step, the last drone of the
    // first raid is due at 4 s. The step stays at 0.5 s for the second raid.
    script.at(2);
    droneLeads(-0.1, kEnemyScout, -0.3, 0.3);
    script.at(3).every(0.2);
    droneLeads(-0.2, kEnemyDrone, -0.3, 0.4);
    script.at(fourthAt).every(0.3);
    droneLeads(-0.5, kEnemyDrone, -0.6, 0.4);
    script.at(fifthAt).every(0.4);
    droneLeads(-0.7, kEnemyDrone, -0.8, 0.4);
}

} // namespace cirrus::levels
