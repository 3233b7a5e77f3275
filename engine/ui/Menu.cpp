/*
 * Turns a touch into the choice of one item. A touch that begins on an item selects it, sliding
 * off drops it, and lifting the finger on it activates it. `selected` and `tracking` carry this
 * state from phase to phase, and leaving the scene resets both.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

// Goes down the tree by itself, because a node's tint isn't passed on to its children.
void tintTree(Node& node, Color color) {
    node.setColor(color);
    for (const Ref<Node>& child : node.children())
        tintTree(*child, color);
}

} // namespace

// Without a pressed picture, or with the same node for both, `pressed` is `normal`. It reads
// `normal`, which must therefore be initialised first.
MenuItem::MenuItem(Ref<Node> picture, Callback onActivate, Ref<Node> pressedPicture)
    : callback(std::move(onActivate)), normal(addPicture(std::move(picture))),
      pressed(pressedPicture && pressedPicture != normal ? addPicture(std::move(pressedPicture)) : normal) {
    setAnchor({0.5f, 0.5f});
    setSize(normal->size());
    setSelected(false);
}

MenuItem::MenuItem(Ref<Node> picture, std::function<void()> onActivate)
    : MenuItem(std::move(picture), [function = std::move(onActivate)](MenuItem&) { function(); }) {}

Node* MenuItem::addPicture(Ref<Node> image) {
    image->setAnchor({0, 0});
    return add(std::move(image));
}

void MenuItem::setSelected(bool isOn) {
    // With a single picture, the two calls below would hide it whenever the item isn't selected.
    if (pressed == normal)
        return;
    normal->setVisible(!isOn);
    pressed->setVisible(isOn);
}

void MenuItem::activate() {
    // The callback may remove the item from its menu; this keeps it alive until the call returns.
    const Ref<MenuItem> held = this;
    if (enabled && callback)
        callback(*this);
}

void MenuItem::setColor(Color color) {
    Node::setColor(color);
    tintTree(*normal, color);
    tintTree(*pressed, color);
}

Menu::Menu(const Items& items) {
    // The menu's origin stands at the window's centre, so item positions count from there.
    setPosition(windowSize().centre());
    int z = 0;
    for (const Ref<MenuItem>& item : items)
        add(item, z++);
    targetTouches(kTouchPriority, Claimed::Swallowed);
    setTouchEnabled(true);
}

void Menu::setColor(Color color) {
    Layer::setColor(color);
    for (const Ref<Node>& child : children())
        child->setColor(color);
}

// Where items overlap, the first in child order wins. Hidden and disabled ones are passed over.
MenuItem* Menu::itemAt(Vec2 location) const {
    for (const Ref<Node>& child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && item->isAt(location))
            return item;
    }
    return nullptr;
}

void Menu::onExit() {
    Layer::onExit();
    touchCancelled({});
}

bool Menu::touchBegan(const Touch& touch) {
    // Follows one touch at a time: a second finger is refused until the first ends or is
    // cancelled.
    if (tracking || !enabled || !isShown())
        return false;
    selected = itemAt(touch.location);
    if (!selected)
        return false;
    tracking = true;
    selected->setSelected(true);
    itemPressed(*selected);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    // After this `selected` is null, so sliding back doesn't select the item again, though the
    // touch stays claimed.
    if (selected && selected != itemAt(touch.location))
        itemAbandoned(*unselect());
}

void Menu::touchEnded(const Touch&) {
    tracking = false;
    // Deselected before the callback runs, and held because that callback may remove it.
    const Ref<MenuItem> item = unselect();
    if (!item)
        return;
    // A menu that was switched off or hidden under the finger must not act behind the dialog that did it.
    if (!enabled || !isShown()) {
        itemAbandoned(*item);
        return;
    }
    itemReleased(*item);
    item->activate();
}

// Unlike a slide off the item, this doesn't call `itemAbandoned`.
void Menu::touchCancelled(const Touch&) {
    tracking = false;
    unselect();
}

Ref<MenuItem> Menu::unselect() {
    if (selected)
        selected->setSelected(false);
    return std::exchange(selected, nullptr);
}

} // namespace engine
