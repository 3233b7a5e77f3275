#pragma once

#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/core/Geometry.h"
#include "engine/io/Assets.h"

#include <functional>
#include <vector>

/// The timed actions. Each measures from where its node stands when it starts: at `Node::run`, or when its
/// turn comes in a sequence.
namespace engine::act {

Action moveTo(float seconds, Vec2 target);
Action moveBy(float seconds, Vec2 offset);
/// Along the cubic Bézier curve from the node's position.
Action curveTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 target);
Action scaleTo(float seconds, float scale);
Action scaleTo(float seconds, float scaleX, float scaleY);
/// Clockwise.
Action rotateBy(float seconds, float degrees);
/// From clear to opaque, whatever the opacity was.
Action fadeIn(float seconds);
/// From opaque to clear, whatever the opacity was.
Action fadeOut(float seconds);
Action tintTo(float seconds, Color color);
/// Ends as visible as it began.
Action blink(float seconds, int times);
/// Shows each frame in turn on a sprite, and leaves the last.
Action animate(std::vector<SpriteFrame> frames, float secondsPerFrame);
Action delay(float seconds);

Action show();
Action hide();
Action removeSelf();
Action call(std::function<void()> function);
/// Calls the function with the node that runs the action.
Action call(std::function<void(Node&)> function);

Action sequence(std::vector<Action> steps);
/// All at once, for as long as the longest takes.
Action together(std::vector<Action> parts);
Action repeat(int times, Action action);
Action eased(ease::Curve curve, Action action);

inline Loop forever(Action action) {
    return {std::move(action)};
}

template <std::same_as<Action>... Actions>
std::vector<Action> listOf(Actions... actions) {
    std::vector<Action> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <std::same_as<Action>... Actions>
Action sequence(Actions... steps) {
    return sequence(listOf(std::move(steps)...));
}

template <std::same_as<Action>... Actions>
Action together(Actions... parts) {
    return together(listOf(std::move(parts)...));
}

/// Calls the function after a wait.
inline Action after(float seconds, std::function<void()> function) {
    return sequence(delay(seconds), call(std::move(function)));
}

} // namespace engine::act
