#pragma once

#include "engine/action/Action.h"
#include "engine/core/Scheduler.h"

namespace engine {

/// One node's running actions. An action may stop them all, itself included, while it runs.
class ActionRunner {
public:
    void add(Node& node, Action action, bool loops, Scheduler::Pass now);
    void clear();
    bool empty() const { return running.empty(); }

    /// Changes whenever the actions are stopped, which tells a compound action not to go on.
    unsigned epoch() const { return currentEpoch; }

    void advance(Node& node, Scheduler::Pass pass);

private:
    struct Running {
        Action action;
        double elapsed;
        Scheduler::Pass addedIn;
        bool loops;
        bool isOver;
    };

    void advanceOne(Node& node, std::size_t index);

    std::vector<Running> running;
    unsigned currentEpoch = 0;
    bool isAdvancing = false;
};

} // namespace engine
