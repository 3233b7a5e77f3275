#include "engine/action/Actions.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine::act {
namespace {

/// Reads a value off the node at the start, and hands it to `apply` with every progress.
template <class Read, class Apply>
class Tween final : public TimedAction {
public:
    Tween(float seconds, Read reader, Apply applier)
        : TimedAction(seconds), read(reader), apply(std::move(applier)) {}

    void start(Node& node) override { from = std::invoke(read, node); }
    void update(Node& node, float progress) override { apply(node, from, progress); }

private:
    Read read;
    Apply apply;
    std::invoke_result_t<Read, Node&> from{};
};

template <class Read, class Apply>
Action tween(float seconds, Read read, Apply apply) {
    return std::make_unique<Tween<Read, Apply>>(seconds, read, std::move(apply));
}

/// A tween that doesn't depend on how it finds the node.
template <class Apply>
Action tween(float seconds, Apply apply) {
    return tween(seconds, &Node::isVisible,
                 [apply = std::move(apply)](Node& node, bool, float progress) { apply(node, progress); });
}

/// Takes no time, and happens once for each start.
class Call final : public TimedAction {
public:
    explicit Call(std::function<void(Node&)> callee) : TimedAction(0), function(std::move(callee)) {}

    void start(Node&) override { isDue = true; }

    void update(Node& node, float) override {
        if (std::exchange(isDue, false))
            function(node);
    }

private:
    std::function<void(Node&)> function;
    bool isDue = false;
};

template <class T>
T mix(T from, T to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
}

std::uint8_t mixChannel(float from, float to, float progress) {
    return static_cast<std::uint8_t>(std::clamp(mix(from, to, progress), 0.0f, 255.0f));
}

Action fade(float seconds, std::uint8_t from, std::uint8_t to) {
    return tween(seconds,
                 [=](Node& node, float progress) { node.setOpacity(mixChannel(from, to, progress)); });
}

} // namespace

Action moveTo(float seconds, Vec2 target) {
    return tween(seconds, &Node::position, [=](Node& node, Vec2 from, float progress) {
        node.setPosition(mix(from, target, progress));
    });
}

Action moveBy(float seconds, Vec2 offset) {
    return tween(seconds, &Node::position,
                 [=](Node& node, Vec2 from, float progress) { node.setPosition(from + offset * progress); });
}

Action curveTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 target) {
    return tween(seconds, &Node::position, [=](Node& node, Vec2 from, float t) {
        const float u = 1 - t;
        node.setPosition(from * (u * u * u) + firstControl * (3 * u * u * t) +
                         secondControl * (3 * u * t * t) + target * (t * t * t));
    });
}

Action scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(float seconds, float scaleX, float scaleY) {
    const auto read = [](const Node& node) { return Vec2{node.scaleX(), node.scaleY()}; };
    return tween(seconds, read, [=](Node& node, Vec2 from, float progress) {
        node.setScaleX(mix(from.x, scaleX, progress));
        node.setScaleY(mix(from.y, scaleY, progress));
    });
}

Action rotateBy(float seconds, float degrees) {
    const auto read = [](const Node& node) { return std::fmod(node.rotation(), 360.0f); };
    return tween(seconds, read, [=](Node& node, float from, float progress) {
        node.setRotation(from + degrees * progress);
    });
}

Action fadeIn(float seconds) {
    return fade(seconds, 0, kOpaque);
}

Action fadeOut(float seconds) {
    return fade(seconds, kOpaque, 0);
}

Action tintTo(float seconds, Color color) {
    return tween(seconds, &Node::color, [=](Node& node, Color from, float progress) {
        node.setColor({mixChannel(from.r, color.r, progress), mixChannel(from.g, color.g, progress),
                       mixChannel(from.b, color.b, progress)});
    });
}

Action blink(float seconds, int times) {
    return tween(seconds, &Node::isVisible, [=](Node& node, bool wasVisible, float progress) {
        const bool isLit = std::fmod(progress * static_cast<float>(times), 1.0f) > 0.5f;
        node.setVisible(progress >= 1 ? wasVisible : isLit);
    });
}

Action animate(std::vector<SpriteFrame> frames, float secondsPerFrame) {
    const auto count = static_cast<float>(frames.size());
    const auto read = [](Node& node) { return &dynamic_cast<Sprite&>(node); };
    return tween(count * secondsPerFrame, read,
                 [count, frames = std::move(frames)](Node&, Sprite* sprite, float progress) {
                     if (!frames.empty())
                         sprite->setFrame(
                             frames[static_cast<std::size_t>(std::clamp(progress * count, 0.0f, count - 1))]);
                 });
}

Action delay(float seconds) {
    return tween(seconds, [](Node&, float) {});
}

Action show() {
    return call([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return call([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return call(&Node::removeFromParent);
}

Action call(std::function<void()> function) {
    return call([function = std::move(function)](Node&) { function(); });
}

Action call(std::function<void(Node&)> function) {
    return std::make_unique<Call>(std::move(function));
}

} // namespace engine::act
