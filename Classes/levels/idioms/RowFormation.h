#pragma once

#include "Classes/levels/Script.h"

#include <array>

namespace cirrus::levels {

/// Five enemies abreast, from left to right.
using Row = std::array<Plane, 5>;

/// Rows that descend over the whole width of the window, the first at the cursor. Leaves the cursor where the
/// next row would come.
void rowFormation(Script& script, float interval, std::initializer_list<Row> rows);

} // namespace cirrus::levels
