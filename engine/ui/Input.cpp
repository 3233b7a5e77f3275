/*
 * Takes the queued events in order and routes each to the message box, the focused edit box or the
 * listening layers. A touch is offered to listeners when it begins; those that take it get a
 * claim, and later phases go by the claims alone. Handlers may add or remove layers, so calls run
 * over held copies and check the live lists before each one.
 */
#include "engine/ui/Input.h"

#include "engine/scene/Director.h"
#include "engine/ui/EditBox.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

/// Holds the layers while they are called, since any of them may remove any other.
std::vector<Ref<Layer>> hold(const std::vector<Layer*>& layers) {
    return {layers.begin(), layers.end()};
}

} // namespace

void Input::dispatch() {
    // The queue is emptied first, so that an event posted by a handler waits for the next dispatch
    // instead of growing the list being walked.
    for (const auto& event : std::exchange(queue, {}))
        std::visit([this](const auto& what) { handle(what); }, event);
}

void Input::setTouchListener(Layer& layer, bool listens) {
    if (!listens) {
        std::erase(touchListeners, &layer);
        // Claims go with the listener, so none is left pointing at a layer that has stopped
        // listening.
        std::erase_if(claims, [&](Claim claim) { return claim.layer == &layer; });
    } else if (!contains(touchListeners, &layer)) {
        // Keeps the list sorted: with priorities -1, 0, 0 and then one without, a new 0 goes
        // before the first 0. Layers without a priority stay at the end, newest first.
        const auto comesLater = [&](const Layer* other) {
            return !other->touchPriority ||
                   (layer.touchPriority && *other->touchPriority >= *layer.touchPriority);
        };
        touchListeners.insert(std::ranges::find_if(touchListeners, comesLater), &layer);
    }
}

void Input::setBackKeyListener(Layer& layer, bool listens) {
    if (!listens)
        std::erase(backKeyListeners, &layer);
    else if (!contains(backKeyListeners, &layer))
        backKeyListeners.push_back(&layer);
}

void Input::handle(const TouchEvent& event) {
    // Taken before the touch is offered, so a touch that opens a box isn't tested against it.
    const Ref<MessageBox> box = director().messageBox();
    if (event.phase == TouchPhase::Began) {
        // A host may lose the end of a touch; whoever followed it must not wait for ever.
        follow(TouchPhase::Cancelled, event.touch);
        if (!box)
            offer(event.touch);
    } else {
        // Touches claimed before a message box opened are still followed to their end.
        follow(event.phase, event.touch);
    }
    if (box && box->isClosedBy(event.phase, event.touch))
        director().closeMessageBox();
}

void Input::handle(Key key) {
    // An open box uses up all keys, including those that don't close it.
    if (director().messageBox()) {
        if (key == Key::Back || key == Key::Return)
            director().closeMessageBox();
    } else if (focused) {
        focused->press(key);
    } else if (key == Key::Back) {
        for (const Ref<Layer>& layer : hold(backKeyListeners))
            if (contains(backKeyListeners, layer.get()))
                layer->backKeyPressed();
    }
}

void Input::handle(const std::string& text) {
    if (focused && !director().messageBox())
        focused->type(text);
}

void Input::offer(const Touch& touch) {
    // Cleared before anyone is asked, so a touch elsewhere ends the typing; an edit box that takes
    // the touch sets the focus again.
    focused = nullptr;
    for (const Ref<Layer>& layer : hold(touchListeners)) {
        if (!contains(touchListeners, layer.get()))
            continue;
        if (!layer->touchPriority)
            layer->touchesBegan({&touch, 1});
        else if (!layer->touchBegan(touch))
            continue;

        // The layer may have stopped listening during its own call, and must then get no claim. It
        // can still swallow the touch.
        if (contains(touchListeners, layer.get()))
            claims.push_back({touch.id, layer.get()});
        if (layer->swallowsTouches)
            return;
    }
}

void Input::follow(TouchPhase phase, const Touch& touch) {
    std::vector<Ref<Layer>> followers;
    for (const Claim claim : claims)
        if (claim.touch == touch.id)
            followers.emplace_back(claim.layer);

    for (const Ref<Layer>& layer : followers)
        if (contains(claims, {touch.id, layer.get()}))
            tell(*layer, phase, touch);

    if (phase != TouchPhase::Moved)
        std::erase_if(claims, [&](Claim claim) { return claim.touch == touch.id; });
}

void Input::tell(Layer& layer, TouchPhase phase, const Touch& touch) {
    const bool isTargeted = layer.touchPriority.has_value();
    if (phase == TouchPhase::Moved)
        isTargeted ? layer.touchMoved(touch) : layer.touchesMoved({&touch, 1});
    else if (!isTargeted)
        layer.touchesEnded({&touch, 1});
    else if (phase == TouchPhase::Ended)
        layer.touchEnded(touch);
    else
        layer.touchCancelled(touch);
}

} // namespace engine
