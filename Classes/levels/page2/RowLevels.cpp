/*
 * Scripts level 28 by handing kEnemyCrossfire to the shared star rows.
 */
#include "Classes/levels/idioms/StarRows.h"
#include "Classes/levels/page2/Page2.h"

namespace cirrus::levels {

void level28(Script& script) {
    starRows(script, kEnemyCrossfire, 0);
}

} // namespace cirrus::levels
