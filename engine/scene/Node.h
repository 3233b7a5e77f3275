#pragma once

#include "engine/action/ActionRunner.h"
#include "engine/action/Timers.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <list>
#include <map>

namespace engine {

class Canvas;

/// One element of a scene's tree. It owns its children, runs actions and schedules, and may draw itself.
///
/// A node's own coordinates have their origin at the bottom left corner of its size. Its anchor, a fraction
/// of that size, is the point that stands at its position and that it turns and scales about.
class Node : public Scheduler::Client {
public:
    static constexpr int kNoTag = -1;
    using Children = std::list<Ref<Node>>;

    ~Node() override;

    // The tree. Children are drawn by ascending z, in the order added; those below 0 behind their parent.

    template <std::derived_from<Node> T>
    T* add(Ref<T> child, int z = 0, int tag = kNoTag) {
        T* added = child.get();
        adopt(std::move(child), z, tag);
        return added;
    }

    template <std::derived_from<Node> T>
    T* addAt(Ref<T> child, Vec2 position, int z = 0, int tag = kNoTag) {
        child->setPosition(position);
        return add(std::move(child), z, tag);
    }

    /// Also ends the actions and schedules of the node and of all below it. Safe from anywhere, but unless
    /// someone holds the node it is gone on return; the engine holds whatever it is calling.
    void removeFromParent();
    /// Removes the first child with this tag, if there is one.
    void removeChildByTag(int tag);
    void removeAllChildren();

    Node* parent() const { return parentNode; }
    const Children& children() const { return childNodes; }
    /// The first child with this tag, or null.
    Node* childByTag(int tag) const;

    int zOrder() const { return depth; }
    int tag() const { return tagValue; }
    void setTag(int tag) { tagValue = tag; }

    /// Whether the node is in the running scene.
    bool isRunning() const { return running; }

    // Placement.

    Vec2 position() const { return place; }
    float x() const { return place.x; }
    float y() const { return place.y; }
    void setPosition(Vec2 position) { place = position; }
    void setX(float x) { place.x = x; }
    void setY(float y) { place.y = y; }

    /// The size before scaling.
    Size size() const { return extent; }
    float width() const { return extent.width; }
    float height() const { return extent.height; }
    void setSize(Size size) { extent = size; }

    Vec2 anchor() const { return pivot; }
    void setAnchor(Vec2 anchor) { pivot = anchor; }
    /// When off, as it is for layers, the bottom left corner stands at the position and the anchor only
    /// pivots.
    void setPlacedByAnchor(bool byAnchor) { placedByAnchor = byAnchor; }

    float scale() const { return stretch.x; }
    float scaleX() const { return stretch.x; }
    float scaleY() const { return stretch.y; }
    void setScale(float scale) { stretch = {scale, scale}; }
    void setScaleX(float scale) { stretch.x = scale; }
    void setScaleY(float scale) { stretch.y = scale; }

    /// Degrees, clockwise.
    float rotation() const { return angle; }
    void setRotation(float degrees) { angle = degrees; }

    Transform toParent() const;
    Transform toWorld() const;

    /// Whether a point of the window lies on the node and is not clipped away by a node above it.
    bool isAt(Vec2 worldPoint) const;

    // Looks. Neither tint nor opacity is passed on to the children.

    bool isVisible() const { return visible; }
    void setVisible(bool isOn);
    /// Whether the node and all above it are visible.
    bool isShown() const;

    Color color() const { return tint; }
    virtual void setColor(Color color) { tint = color; }
    std::uint8_t opacity() const { return alpha; }
    void setOpacity(std::uint8_t opacity) { alpha = opacity; }

    /// Draws the node and all below it.
    void render(Canvas& canvas, const Transform& parentToFrame) const;

    // Time. Actions and schedules wait while the node is paused or outside the running scene.

    void run(Action action);
    void run(Loop loop);
    void stopActions() { actions.clear(); }
    unsigned actionEpoch() const { return actions.epoch(); }

    /// Calls a method of this node, as in `schedule<&Boss::think>({.interval = 0.1f})`. The method may take
    /// the seconds between its calls. One that is already scheduled stays as it is.
    template <auto Method>
    void schedule(const Timing& timing = {}) {
        addTimer(&callMethod<Method>, timing);
    }

    template <auto Method>
    void scheduleOnce(float seconds) {
        schedule<Method>({.interval = seconds, .calls = 1});
    }

    template <auto Method>
    void unschedule() {
        timers.remove(&callMethod<Method>);
    }

    void unscheduleAll() { timers.clear(); }

    /// Holds the actions and schedules of this node alone.
    void setPaused(bool isOn) { paused = isOn; }
    bool isActive() const { return running && !paused; }

protected:
    /// The node joins the running scene, before its children do.
    virtual void onEnter() {}
    /// The node leaves the running scene, after its children have.
    virtual void onExit() {}
    virtual void onVisibilitySet() {}

    virtual void draw(Canvas&, const Transform& /*toFrame*/) const {}

    /// The rectangle, in the node's own coordinates, outside which nothing below it is drawn or touched.
    virtual std::optional<Rect> clipRect() const { return std::nullopt; }

private:
    friend class Director;

    template <class Member, class Owner>
    static Owner& ownerOf(Member Owner::*, Node& node) {
        return static_cast<Owner&>(node);
    }

    template <auto Method>
    static void callMethod(Node& node, [[maybe_unused]] float seconds) {
        auto& owner = ownerOf(Method, node);
        if constexpr (std::is_invocable_v<decltype(Method), decltype(owner)>)
            std::invoke(Method, owner);
        else
            std::invoke(Method, owner, seconds);
    }

    void adopt(Ref<Node> child, int z, int tag);
    void disown(const Node& child);
    void enter();
    void leave();
    void addTimer(Timers::Callback callback, const Timing& timing);
    void wake();

    void advanceActions(Scheduler::Pass pass) final { actions.advance(*this, pass); }
    void advanceTimers(Scheduler::Pass pass) final { timers.advance(*this, pass); }
    bool isIdle() const final { return actions.empty() && timers.empty(); }

    Vec2 place;
    Size extent;
    Vec2 pivot;
    Vec2 stretch{1, 1};
    float angle = 0;
    Color tint;
    std::uint8_t alpha = kOpaque;
    bool placedByAnchor = true;
    bool visible = true;
    bool running = false;
    bool paused = false;

    int depth = 0;
    int tagValue = kNoTag;
    Node* parentNode = nullptr;
    Children::iterator placeInParent;
    Children childNodes;
    std::map<int, Children::iterator> firstAtDepth; // so that adding never walks over the children

    ActionRunner actions;
    Timers timers;
};

} // namespace engine
