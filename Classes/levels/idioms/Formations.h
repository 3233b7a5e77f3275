#pragma once

#include "Classes/levels/Script.h"

// The shapes in which groups fly. Lanes and heights are fractions of the window.

namespace cirrus::levels {

using Lanes = std::initializer_list<double>;

/// The same flight in each of these lanes.
template <class FlightInLane>
Flights inLanes(Lanes lanes, FlightInLane flightIn) {
    Flights flights;
    for (const double lane : lanes)
        flights.push_back(flightIn(lane));
    return flights;
}

Flights drifting(Lanes lanes);
Flights descending(Lanes lanes);
/// Two that start their drift in opposite directions.
Flights driftingPair(double first = 0.3, double second = 0.7);

/// Eight that spread out from the top edge to hover in two wings.
Flights fan(double height);
/// Those, and five more that crowd the gap between the wings.
Flights fullFan(double height, double middleHeight);
/// Five that slant from the top edge into an even line.
Flights picketLine(double height);
/// A line that comes from the top or the bottom edge and stops a little left of its lanes.
Flights wall(Lanes lanes, double edge, double height);
/// Two from the middle of the top edge that part to the left and the right.
Flights split(double height);
/// Two from the top edge that swap lanes.
Flights scissors();
/// One from the top edge and one from each side.
Flights threeFronts();
/// Three from the top edge that close up in the middle.
Flights trident();
/// Five that sway down the outer lanes and then the middle.
Flights scatter();
/// Four that edge in from both sides, two low and two high.
Flights boxIn();
/// Two from each side that form one even line.
Flights closeRanks(double fromHeight, double height);
/// Two from low on the sides that climb past each other.
Flights crossOver();
/// Two from the sides, the left one first, that hover this far in at half height.
Flights pincer(double fromHeight, double inset);

/// Raids from the left, each a leader with six behind it. The first three start at 1, 2 and 3 s.
void raidsFromTheLeft(Script& script, float fourthAt, float fifthAt);

} // namespace cirrus::levels
