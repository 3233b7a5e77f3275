#pragma once

#include <memory>

namespace engine {

class Node;

/// A change to a node over a fixed time. `Actions.h` has the ready-made ones.
class TimedAction {
public:
    explicit TimedAction(float seconds) : duration(seconds > 0 ? seconds : 0) {}
    virtual ~TimedAction() = default;

    /// Notes where the node stands. Called again for every repetition.
    virtual void start(Node&) {}

    /// Puts the node where it belongs at this fraction of the way. The last call has exactly 1; an easing
    /// may go beyond either end, and back.
    virtual void update(Node& node, float progress) = 0;

    const float duration;
};

using Action = std::unique_ptr<TimedAction>;

/// An action that starts over whenever it ends.
struct Loop {
    Action action;
};

} // namespace engine
