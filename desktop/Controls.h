#pragma once

#include "engine/scene/Director.h"

#include <SDL_events.h>

#include <map>

namespace desktop {

/// Turns the mouse, the fingers and the keyboard into the engine's touches, keys and text.
class Controls {
public:
    explicit Controls(engine::Director& target) : director(target) {}

    /// Mouse positions are measured in `window`, which on a dense display is smaller than the frame.
    void handle(const SDL_Event& event, engine::Size window);

    /// Cancels every touch that is down.
    void letGo();

private:
    /// A device, and a finger on it.
    using Pointer = std::pair<SDL_TouchID, SDL_FingerID>;

    /// `where` is in fractions of the window from its top left.
    void point(Pointer pointer, engine::TouchPhase phase, engine::Vec2 where);
    void press(const SDL_KeyboardEvent& key);
    int lowestFreeId() const;

    engine::Director& director;
    std::map<Pointer, engine::Touch> touches;
};

} // namespace desktop
