#pragma once

#include "engine/ui/Layer.h"

namespace engine {

/// A button: as large as its picture, anchored at its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& sender)>;

    /// The pressed picture may be left out, or be the same node.
    MenuItem(Ref<Node> picture, Callback onActivate, Ref<Node> pressedPicture = nullptr);
    MenuItem(Ref<Node> picture, std::function<void()> onActivate);

    Node& picture() const { return *normal; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool isOn) { enabled = isOn; }
    void setSelected(bool isOn);

    /// Runs the callback, if the item is enabled.
    void activate();

    /// Also tints the pictures, with all that is on them.
    void setColor(Color color) override;

private:
    Node* addPicture(Ref<Node> image);

    Callback callback;
    Node* normal;
    Node* pressed;
    bool enabled = true;
};

/// Holds items and lets one finger at a time press them. Its origin starts at the centre of the window.
class Menu : public Layer {
public:
    using Items = std::vector<Ref<MenuItem>>;

    static constexpr int kTouchPriority = -128;

    explicit Menu(const Items& items = {});

    bool isEnabled() const { return enabled; }
    void setEnabled(bool isOn) { enabled = isOn; }

    /// Also tints the items.
    void setColor(Color color) override;

protected:
    /// The first visible, enabled item at a point of the window, or null.
    MenuItem* itemAt(Vec2 location) const;

    /// A finger came down on an item.
    virtual void itemPressed(MenuItem&) {}
    /// It slid off, which gives up the press for good.
    virtual void itemAbandoned(MenuItem&) {}
    /// It lifted on the item, which is activated next.
    virtual void itemReleased(MenuItem&) {}

    void onExit() override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    Ref<MenuItem> unselect();

    Ref<MenuItem> selected;
    bool tracking = false;
    bool enabled = true;
};

} // namespace engine
