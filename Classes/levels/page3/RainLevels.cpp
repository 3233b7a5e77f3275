/*
 * Scripts levels 33 and 35 by running a shared battle first and then adding columns of rain to the
 * same script.
 */
#include "Classes/levels/idioms/ColumnRain.h"
#include "Classes/levels/idioms/Offensives.h"
#include "Classes/levels/idioms/Siege.h"
#include "Classes/levels/page3/Page3.h"

namespace cirrus::levels {

void level33(Script& script) {
    crossfireOffensive(script, Supplies::Plenty);

    constexpr int kFirstStars = 31;
    const std::set nearlyStraight{1, 27, 28, 29, 30, 34, 35, 36, 37, 41, 42, 43, 44};
    // Column 30 rains orbiters at 0.1 and column 31 stars at 3; the switch of kind and the set are
    // independent.
    for (int number = 1; number <= kRainColumns; ++number)
        rainColumn(script, number, number < kFirstStars ? kEnemyOrbiter : kEnemyStar,
                   nearlyStraight.contains(number) ? 0.1f : 3);
}

void level35(Script& script) {
    siege(script, SiegeForce::Heavy);
    for (int i = 0; i < 12; ++i)
        reinforceSiege(script, 2, {kEnemyGunship});

    for (int number = 4; number <= 36; ++number)
        rainColumn(script, number, kEnemyStar, number % 2 == 0 ? 2 : 1);
}

} // namespace cirrus::levels
