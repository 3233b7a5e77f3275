#pragma once

#include "engine/core/Geometry.h"

#include <span>

namespace engine {

/// One finger. The first one down, like the mouse, has id 0.
struct Touch {
    int id = 0;
    Vec2 location; ///< in design points
};

/// The fingers that an event concerns.
using Touches = std::span<const Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The keys that mean something besides text.
enum class Key { Back, Return, Backspace, Tab };

} // namespace engine
