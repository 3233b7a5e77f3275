/*
 * Brings the mouse and the fingers to one form, a pointer and a position in fractions of the
 * window, and passes both through point. The map holds the touches that are down, and an entry
 * lives from an accepted press to its release or to letGo. Moves and releases of a pointer without
 * an entry are dropped, which also covers a mouse that moves with no button held.
 */
#include "desktop/Controls.h"

#include <algorithm>
#include <utility>

namespace desktop {

using namespace engine;

void Controls::handle(const SDL_Event& event, Size window) {
    // SDL reports a finger once more as a mouse, and may report the mouse as a finger.
    const auto mouse = [&](TouchPhase phase, const auto& at) {
        // Mouse positions come in window units and finger positions already as fractions: x = 400
        // in a window 800 wide becomes 0.5.
        if (at.which != SDL_TOUCH_MOUSEID)
            point({SDL_MOUSE_TOUCHID, 0}, phase, {at.x / window.width, at.y / window.height});
    };
    const auto finger = [&](TouchPhase phase) {
        const SDL_TouchFingerEvent& at = event.tfinger;
        if (at.touchId != SDL_MOUSE_TOUCHID)
            point({at.touchId, at.fingerId}, phase, {at.x, at.y});
    };

    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, event.button);
        break;
    case SDL_MOUSEMOTION: mouse(TouchPhase::Moved, event.motion); break;
    case SDL_FINGERDOWN: finger(TouchPhase::Began); break;
    case SDL_FINGERMOTION: finger(TouchPhase::Moved); break;
    case SDL_FINGERUP: finger(TouchPhase::Ended); break;
    case SDL_KEYDOWN: press(event.key); break;
    case SDL_TEXTINPUT: director.input().postText(event.text.text); break;
    default: break;
    }
}

void Controls::letGo() {
    // The map is emptied as well, so a late move or release of a cancelled touch finds no entry
    // and is ignored.
    for (const auto& [pointer, touch] : std::exchange(touches, {}))
        director.input().postTouch(TouchPhase::Cancelled, touch);
}

void Controls::point(Pointer pointer, TouchPhase phase, Vec2 where) {
    const Vec2 location = director.frameToWorld(director.frameSize().at(where.x, where.y));
    // A touch can't begin on the bars beside the picture, though it may stray there.
    if (phase == TouchPhase::Began && Rect::of(director.windowSize()).contains(location))
        touches.try_emplace(pointer, Touch{lowestFreeId(), location});

    const auto found = touches.find(pointer);
    if (found == touches.end())
        return;
    found->second.location = location;
    director.input().postTouch(phase, found->second);
    if (phase == TouchPhase::Ended)
        touches.erase(found);
}

void Controls::press(const SDL_KeyboardEvent& key) {
    // Backspace alone may repeat, so that holding it goes on deleting.
    if (key.repeat && key.keysym.sym != SDLK_BACKSPACE)
        return;
    Input& input = director.input();
    switch (key.keysym.sym) {
    case SDLK_ESCAPE: input.postKey(Key::Back); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: input.postKey(Key::Return); break;
    case SDLK_BACKSPACE: input.postKey(Key::Backspace); break;
    case SDLK_TAB: input.postKey(Key::Tab); break;
    default: break;
    }
}

// Ids are used again once they are free: with 0 and 2 down, the next touch gets 1.
int Controls::lowestFreeId() const {
    int id = 0;
    while (std::ranges::any_of(touches, [&](const auto& entry) { return entry.second.id == id; }))
        ++id;
    return id;
}

} // namespace desktop
