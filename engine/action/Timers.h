#pragma once

#include "engine/core/Scheduler.h"

#include <optional>

namespace engine {

class Node;

/// When a scheduled method is called. As it stands: in every step, until it is unscheduled.
struct Timing {
    static constexpr int kForever = -1;

    float interval = 0;
    int calls = kForever;            ///< how many there are in all
    std::optional<float> firstAfter; ///< one interval, unless given
};

/// One node's schedules. A callback is its own key, and is in the list at most once.
class Timers {
public:
    using Callback = void (*)(Node& node, float seconds);

    /// Leaves the timer as it is when this callback is already waiting.
    void add(Callback callback, const Timing& timing, Scheduler::Pass now);
    void remove(Callback callback);
    void clear();

    bool contains(Callback callback) const;
    bool empty() const { return timers.empty(); }

    void advance(Node& node, Scheduler::Pass pass);

private:
    struct Timer {
        Callback callback; // null once it is over
        int stepsLeft;
        int interval;
        int callsLeft;
        Scheduler::Pass addedIn;
    };

    std::vector<Timer> timers;
};

} // namespace engine
