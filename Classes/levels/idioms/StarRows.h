#pragma once

#include "Classes/levels/Script.h"

namespace cirrus::levels {

/// Two runs of rows, each row a star among heavy enemies, with a breather of some seconds between the runs.
void starRows(Script& script, kEnemy heavy, float breather);

} // namespace cirrus::levels
