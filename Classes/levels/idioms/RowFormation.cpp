/*
 * Sends the five enemies of a row down fixed lanes at one moment, then moves the cursor on by the
 * interval, after the last row too.
 */
#include "Classes/levels/idioms/RowFormation.h"

namespace cirrus::levels {

void rowFormation(Script& script, float interval, std::initializer_list<Row> rows) {
    const std::array lanes{descend(0.1), descend(0.3), descend(0.5, 2), descend(0.7), descend(0.9)};
    script.together();
    for (const Row& row : rows) {
        for (std::size_t lane = 0; lane < lanes.size(); ++lane)
            script.one(row[lane], lanes[lane]);
        script.wait(interval);
    }
}

} // namespace cirrus::levels
