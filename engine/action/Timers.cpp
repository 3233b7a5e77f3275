/*
 * Counts a node's timers down in whole steps and calls those that run out. Seconds become steps
 * once, in `add`, so no rounding error builds up over many intervals. Removal only nulls a
 * callback, and `advance` erases such timers after its loop, so a callback may remove timers, its
 * own included, without shifting the list.
 */
#include "engine/action/Timers.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

int wholeSteps(float seconds) {
    // As a float, 0.1 lies just above 0.1 and would round up to 7 steps; less the tolerance it
    // gives 5.9994, so 6. An interval of 0 gives 1.
    return std::max(1, static_cast<int>(std::ceil((seconds - kTimeTolerance) * kStepsPerSecond)));
}

} // namespace

void Timers::add(Callback callback, const Timing& timing, Scheduler::Pass now) {
    if (!contains(callback))
        timers.push_back({callback, wholeSteps(timing.firstAfter.value_or(timing.interval)),
                          wholeSteps(timing.interval), timing.calls, now});
}

void Timers::remove(Callback callback) {
    for (Timer& timer : timers)
        if (timer.callback == callback)
            timer.callback = nullptr;
}

void Timers::clear() {
    for (Timer& timer : timers)
        timer.callback = nullptr;
}

bool Timers::contains(Callback callback) const {
    return std::ranges::find(timers, callback, &Timer::callback) != timers.end();
}

void Timers::advance(Node& node, Scheduler::Pass pass) {
    // By index, and done with each timer before its call, because a call may add timers.
    for (std::size_t i = 0; i < timers.size() && node.isActive(); ++i) {
        Timer& timer = timers[i];
        const Callback callback = timer.callback;
        if (!callback || timer.addedIn == pass || --timer.stepsLeft > 0)
            continue;
        timer.stepsLeft = timer.interval;
        // Nulled before the call, so that a callback that adds itself again during its last call
        // gets a new timer.
        if (timer.callsLeft != Timing::kForever && --timer.callsLeft <= 0)
            timer.callback = nullptr;
        callback(node, static_cast<float>(timer.interval) * kStepSeconds);
    }
    std::erase_if(timers, [](const Timer& timer) { return !timer.callback; });
}

} // namespace engine
