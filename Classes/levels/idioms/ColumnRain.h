#pragma once

#include "Classes/levels/Script.h"

namespace cirrus::levels {

/// The rain is a fixed run of thin columns, one every two seconds from 1 s on, each swaying down a lane of
/// its own.
inline constexpr int kRainColumns = 45;

/// Queues one of them, counted from 1.
void rainColumn(Script& script, int number, kEnemy kind, float amplitude);

} // namespace cirrus::levels
