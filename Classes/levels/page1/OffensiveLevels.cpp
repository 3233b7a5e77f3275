/*
 * Hands three levels to shared offensives; options not named in the braces, as all of them in
 * level9, keep their defaults.
 */
#include "Classes/levels/idioms/Offensives.h"
#include "Classes/levels/page1/Page1.h"

namespace cirrus::levels {

void level9(Script& script) {
    grandOffensive(script, {});
}

void level13(Script& script) {
    grandOffensive(script, {.isHeavy = true, .raidCargo = kPowerUp});
}

void level16(Script& script) {
    crossfireOffensive(script, Supplies::Scarce);
}

} // namespace cirrus::levels
