/*
 * Queues a column of three whose start time, lane and direction of sway all follow from its
 * number, wherever the cursor stood before.
 */
#include "Classes/levels/idioms/ColumnRain.h"

#include <array>

namespace cirrus::levels {
namespace {

constexpr std::array kLanes{
    0.1, 0.3, 0.4, 0.7, 0.5, 0.2, 0.6, 0.3, 0.1, 0.9, 0.4, 0.6, 0.9, 0.3, 0.5, //
    0.7, 0.4, 0.1, 0.8, 0.3, 0.7, 0.2, 0.6, 0.9, 0.6, 0.3, 0.1, 0.6, 0.8, 0.5, //
    0.9, 0.6, 0.3, 0.1, 0.6, 0.8, 0.5, 0.9, 0.6, 0.3, 0.1, 0.6, 0.8, 0.5, 0.9,
};
static_assert(kLanes.size() == kRainColumns);

} // namespace

void rainColumn(Script& script, int number, kEnemy kind, float amplitude) {
    const std::set swingingRight{2, 4, 7, 9, 12};
    // A number outside 1 to 45 makes at() throw.
    const Spot start = top(kLanes.at(number - 1));
    const Flight flight =
        swingingRight.contains(number) ? swayRight(start, amplitude) : swayLeft(start, amplitude);
    // Column 4 has its planes at 7, 9.53 and 12.06 s, among those of later columns.
    script.at(2 * number - 1).every(2.53).column(3, kind, flight);
}

} // namespace cirrus::levels
