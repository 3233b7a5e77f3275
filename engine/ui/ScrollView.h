#pragma once

#include "engine/ui/Layer.h"

namespace engine {

/// A clipped view onto a larger content node, which a finger drags along one axis; it coasts on and springs
/// back from the ends. The view listens at priority 0 without swallowing.
///
/// The offset is the content's position: 0 shows its left or bottom end, and view size minus content size
/// the other. An offset that is set beyond the ends stays until the player drags.
class ScrollView : public Layer {
public:
    enum class Axis { Horizontal, Vertical };

    ScrollView(Size viewSize, Axis scrollAxis, Ref<Node> scrolled);

    Node& content() const { return *contentNode; }

    Vec2 offset() const { return contentNode->position(); }
    void setOffset(Vec2 offset);
    /// Glides there.
    void scrollTo(Vec2 offset);

    /// Called when the offset was set, dragged or has coasted, and at the end of a glide.
    std::function<void()> onScroll;

protected:
    std::optional<Rect> clipRect() const override { return Rect::of(size()); }

    void onExit() override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override { touchEnded(touch); }

private:
    float along(Vec2 v) const { return axis == Axis::Horizontal ? v.x : v.y; }
    float fingerAt(const Touch& touch) const;
    float overshoot() const;
    void shift(float points);
    void stop();
    void measureSpeed();
    void coast();

    Axis axis;
    Node* contentNode;
    std::optional<float> finger; // where it is along the axis, while it drags
    float draggedThisStep = 0;
    float speed = 0; // points a step
};

} // namespace engine
