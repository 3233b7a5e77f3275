#pragma once

#include "engine/ui/Touch.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

class EditBox;
class Layer;

/// Queues what a host reports, and hands it to the layers at the start of the next step. An open message box
/// comes before everything, and an edit box that is being typed in gets the keys.
class Input {
public:
    void postTouch(TouchPhase phase, Touch touch) { queue.emplace_back(TouchEvent{phase, touch}); }
    void postKey(Key key) { queue.emplace_back(key); }
    /// UTF-8.
    void postText(std::string text) { queue.emplace_back(std::move(text)); }

    void dispatch();

    /// The edit box that is being typed in, or null.
    EditBox* focus() const { return focused; }
    void setFocus(EditBox* box) { focused = box; }

    void setTouchListener(Layer& layer, bool listens);
    void setBackKeyListener(Layer& layer, bool listens);

private:
    struct TouchEvent {
        TouchPhase phase;
        Touch touch;
    };

    /// A layer that follows a touch from its beginning to its end.
    struct Claim {
        int touch;
        Layer* layer;

        friend bool operator==(Claim, Claim) = default;
    };

    void handle(const TouchEvent& event);
    void handle(Key key);
    void handle(const std::string& text);
    void offer(const Touch& touch);
    void follow(TouchPhase phase, const Touch& touch);
    static void tell(Layer& layer, TouchPhase phase, const Touch& touch);

    std::vector<std::variant<TouchEvent, Key, std::string>> queue;
    std::vector<Layer*> touchListeners; // in the order in which they are asked
    std::vector<Layer*> backKeyListeners;
    std::vector<Claim> claims;
    EditBox* focused = nullptr;
};

} // namespace engine
