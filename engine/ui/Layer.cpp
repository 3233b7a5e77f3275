/*
 * Registers a layer with the input according to its flags and whether it is running. The setters
 * and the scene hooks share `listen`, so touches enabled before the layer enters the scene take
 * effect on entry.
 */
#include "engine/ui/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setSize(windowSize());
    setAnchor({0.5f, 0.5f});
    setPlacedByAnchor(false);
}

void Layer::setTouchEnabled(bool isOn) {
    touchEnabled = isOn;
    listen();
}

void Layer::setBackKeyEnabled(bool isOn) {
    backKeyEnabled = isOn;
    listen();
}

void Layer::targetTouches(int priority, Claimed claimed) {
    // The input places a layer by priority only on insertion and ignores one already listed, so it
    // must be taken out before the priority changes.
    director().input().setTouchListener(*this, false);
    touchPriority = priority;
    swallowsTouches = claimed == Claimed::Swallowed;
    listen();
}

void Layer::listen() {
    Input& input = director().input();
    input.setTouchListener(*this, isRunning() && touchEnabled);
    input.setBackKeyListener(*this, isRunning() && backKeyEnabled);
}

} // namespace engine
