#pragma once

#include "Classes/battle/GameControl.h"

namespace cirrus {

class JsonValue;

/// From an entry of the service's ranking.
S_ZVGAMERANK rankingRowOf(JsonValue entry);
/// From the stored account name and total score.
S_ZVGAMERANK playersRankingRow();

} // namespace cirrus
