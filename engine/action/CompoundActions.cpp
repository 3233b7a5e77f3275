#include "engine/action/Actions.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine::act {
namespace {

/// How far an action has come after `elapsed` seconds of its own.
float progressAfter(const TimedAction& action, float elapsed) {
    return action.duration > 0 ? elapsed / action.duration : 1;
}

bool isOverAfter(const TimedAction& action, float elapsed) {
    return elapsed + kTimeTolerance >= action.duration;
}

/// Updates a part of a compound action. False when that stopped the node's actions, and so the compound too.
bool updatePart(TimedAction& part, Node& node, float progress) {
    const unsigned epoch = node.actionEpoch();
    part.update(node, progress);
    return node.actionEpoch() == epoch;
}

float totalDuration(const std::vector<Action>& actions) {
    float total = 0;
    for (const Action& action : actions)
        total += action->duration;
    return total;
}

float longestDuration(const std::vector<Action>& actions) {
    float longest = 0;
    for (const Action& action : actions)
        longest = std::max(longest, action->duration);
    return longest;
}

/// Plays its steps one after another, `times` times over. An easing may take it back into an earlier step.
class Sequence final : public TimedAction {
public:
    Sequence(std::vector<Action> actions, int times)
        : TimedAction(totalDuration(actions) * static_cast<float>(times)), steps(std::move(actions)),
          turns(steps.size() * static_cast<std::size_t>(std::max(0, times))) {}

    void start(Node& node) override {
        turn = 0;
        lastStarted = 0;
        turnBegan = 0;
        if (turns > 0)
            step().start(node);
    }

    void update(Node& node, float progress) override {
        if (turns == 0)
            return;
        const float now = progress * duration;
        while (turn > 0 && progress != 1 && now + kTimeTolerance < turnBegan) {
            step().update(node, 0);
            --turn;
            turnBegan -= step().duration;
        }
        while (turn + 1 < turns && (progress == 1 || isOverAfter(step(), now - turnBegan))) {
            if (!updatePart(step(), node, 1))
                return;
            turnBegan += step().duration;
            if (++turn > lastStarted) {
                lastStarted = turn;
                step().start(node);
            }
        }
        step().update(node, progress == 1 ? 1 : progressAfter(step(), now - turnBegan));
    }

private:
    TimedAction& step() const { return *steps[turn % steps.size()]; }

    std::vector<Action> steps;
    std::size_t turns;
    std::size_t turn = 0;
    std::size_t lastStarted = 0;
    float turnBegan = 0;
};

/// Plays its parts side by side. One that has ended leaves the node alone from then on.
class Together final : public TimedAction {
public:
    explicit Together(std::vector<Action> actions)
        : TimedAction(longestDuration(actions)), parts(std::move(actions)) {}

    void start(Node& node) override {
        previous.reset();
        for (const Action& part : parts)
            part->start(node);
    }

    void update(Node& node, float progress) override {
        const float now = progress * duration;
        const std::optional<float> before = std::exchange(previous, now);
        for (const Action& part : parts) {
            const bool isOver = isOverAfter(*part, now);
            if (isOver && before && isOverAfter(*part, *before))
                continue;
            if (!updatePart(*part, node, isOver ? 1 : progressAfter(*part, now)))
                return;
        }
    }

private:
    std::vector<Action> parts;
    std::optional<float> previous;
};

/// Plays an action along a curve.
class Eased final : public TimedAction {
public:
    Eased(ease::Curve shape, Action action)
        : TimedAction(action->duration), curve(shape), inner(std::move(action)) {}

    void start(Node& node) override { inner->start(node); }
    void update(Node& node, float progress) override {
        inner->update(node, progress == 1 ? 1 : curve(progress));
    }

private:
    ease::Curve curve;
    Action inner;
};

} // namespace

Action sequence(std::vector<Action> steps) {
    return std::make_unique<Sequence>(std::move(steps), 1);
}

Action repeat(int times, Action action) {
    return std::make_unique<Sequence>(listOf(std::move(action)), times);
}

Action together(std::vector<Action> parts) {
    return std::make_unique<Together>(std::move(parts));
}

Action eased(ease::Curve curve, Action action) {
    return std::make_unique<Eased>(curve, std::move(action));
}

} // namespace engine::act
