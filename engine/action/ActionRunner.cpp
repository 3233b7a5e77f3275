#include "engine/action/ActionRunner.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::add(Node& node, Action action, bool loops, Scheduler::Pass now) {
    action->start(node);
    running.push_back({std::move(action), 0, now, loops, false});
}

void ActionRunner::clear() {
    ++currentEpoch;
    for (Running& entry : running)
        entry.isOver = true;
    if (!isAdvancing)
        running.clear();
}

void ActionRunner::advance(Node& node, Scheduler::Pass pass) {
    isAdvancing = true;
    for (std::size_t i = 0; i < running.size() && node.isActive(); ++i)
        if (!running[i].isOver && running[i].addedIn != pass)
            advanceOne(node, i);
    isAdvancing = false;
    std::erase_if(running, [](const Running& entry) { return entry.isOver; });
}

// By index, because an update may add actions and so move the entries.
void ActionRunner::advanceOne(Node& node, std::size_t index) {
    TimedAction& action = *running[index].action;
    const double elapsed = running[index].elapsed += 1.0 / kStepsPerSecond;
    if (elapsed + kTimeTolerance < action.duration) {
        action.update(node, static_cast<float>(elapsed / action.duration));
        return;
    }

    running[index].isOver = !running[index].loops;
    action.update(node, 1);
    if (running[index].isOver)
        return;

    action.start(node);
    const bool overran = action.duration > 0 && elapsed > action.duration;
    const double overrun = overran ? std::fmod(elapsed, action.duration) : 0;
    running[index].elapsed = overrun;
    if (overrun > kTimeTolerance)
        action.update(node, static_cast<float>(overrun / action.duration));
}

} // namespace engine
