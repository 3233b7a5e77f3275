/*
 * Keeps the tree of nodes: who is whose child, who is running, where each node lies and in what
 * order it is drawn. Children are sorted by depth, and an index of the first child at each depth
 * finds the place for a new one. Entering and leaving pass down the tree, and only a running node
 * with work to do is enrolled with the scheduler. Transforms and clips combine from the root down,
 * for drawing as for hit tests.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace engine {
namespace {

/// A copy to walk over while the children's hooks may change the list.
std::vector<Ref<Node>> snapshot(const Node::Children& children) {
    return {children.begin(), children.end()};
}

void endAllWork(Node& node) {
    node.stopActions();
    node.unscheduleAll();
    for (const Ref<Node>& child : node.children())
        endAllWork(*child);
}

bool covers(const Node& node, Rect ownRect, Vec2 worldPoint) {
    const std::optional<Vec2> local = node.toWorld().unmap(worldPoint);
    return local && ownRect.contains(*local);
}

} // namespace

Node::~Node() {
    // A child may outlive its parent through another reference, and would be left with a dangling
    // pointer.
    for (const Ref<Node>& child : childNodes)
        child->parentNode = nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): holds the child, which may remove itself as it enters
void Node::adopt(Ref<Node> child, int z, int tag) {
    assert(!child->parentNode);
    child->parentNode = this;
    child->depth = z;
    if (tag != kNoTag)
        child->tagValue = tag;

    // Goes in before the first child of a greater depth, thus after its equals: among depths 0, 0
    // and 2, a new 0 becomes the third and a new 1 does too.
    const auto above = firstAtDepth.upper_bound(z);
    child->placeInParent =
        childNodes.insert(above == firstAtDepth.end() ? childNodes.end() : above->second, child);
    // Does nothing if the depth already has a first child, which stays the first.
    firstAtDepth.try_emplace(z, child->placeInParent);
    if (running)
        child->enter();
}

void Node::disown(const Node& child) {
    const auto first = firstAtDepth.find(child.depth);
    const bool wasFirst = first->second == child.placeInParent;
    const auto next = childNodes.erase(child.placeInParent);
    if (!wasFirst)
        return;
    // The next child takes over as the first of its depth, or the depth loses its entry, which
    // would otherwise point to an erased place.
    if (next != childNodes.end() && (*next)->depth == child.depth)
        first->second = next;
    else
        firstAtDepth.erase(first);
}

void Node::removeFromParent() {
    if (!parentNode)
        return;
    // The parent's list may hold the last other reference, and the node is still needed below.
    const Ref<Node> held = this;
    std::exchange(parentNode, nullptr)->disown(*this);
    leave();
    // Comes after leaving, so that work started by an exit hook is ended too.
    endAllWork(*this);
}

void Node::removeChildByTag(int tag) {
    if (Node* child = childByTag(tag))
        child->removeFromParent();
}

void Node::removeAllChildren() {
    while (!childNodes.empty())
        childNodes.front()->removeFromParent();
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(childNodes, tag, &Node::tagValue);
    return found == childNodes.end() ? nullptr : found->get();
}

void Node::enter() {
    if (std::exchange(running, true))
        return;
    wake();
    onEnter();
    for (const Ref<Node>& child : snapshot(childNodes))
        if (running && child->parentNode == this)
            child->enter();
}

void Node::leave() {
    if (!std::exchange(running, false))
        return;
    director().scheduler().withdraw(*this);
    // Children leave before this node's own exit hook runs, the reverse of entering.
    for (const Ref<Node>& child : snapshot(childNodes))
        child->leave();
    onExit();
}

Transform Node::toParent() const {
    Transform map{{stretch.x, 0}, {0, stretch.y}, {}};
    // With y pointing up, positive angles turn clockwise: at 90 degrees the x axis becomes (0,
    // -1).
    if (angle != 0) {
        const float radians = angle * (std::numbers::pi_v<float> / 180);
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        map.xAxis = Vec2{cosine, -sine} * stretch.x;
        map.yAxis = Vec2{sine, cosine} * stretch.y;
    }
    const Vec2 pivotPoint = extent.at(pivot.x, pivot.y);
    // Sets the origin so that the pivot stays put under scale and turn. For a size of 100 by 50, a
    // centred pivot, a scale of 2 and a place of (10, 10), it is (-90, -40) if placed by anchor,
    // which maps the centre to (10, 10).
    map.origin = (placedByAnchor ? place : place + pivotPoint) - map.turn(pivotPoint);
    return map;
}

Transform Node::toWorld() const {
    return parentNode ? parentNode->toWorld() * toParent() : toParent();
}

bool Node::isAt(Vec2 worldPoint) const {
    // A point that an ancestor clips away misses the node, even inside its own rectangle.
    for (const Node* node = parentNode; node; node = node->parentNode)
        if (const std::optional<Rect> clip = node->clipRect(); clip && !covers(*node, *clip, worldPoint))
            return false;
    return covers(*this, Rect::of(extent), worldPoint);
}

void Node::setVisible(bool isOn) {
    visible = isOn;
    onVisibilitySet();
}

bool Node::isShown() const {
    return visible && (!parentNode || parentNode->isShown());
}

void Node::render(Canvas& canvas, const Transform& parentToFrame) const {
    if (!visible)
        return;
    const Transform toFrame = parentToFrame * toParent();
    const std::optional<Rect> clip = clipRect();
    if (clip)
        canvas.pushClip(toFrame(*clip));

    auto child = childNodes.begin();
    // The list is sorted by depth, so the children below 0 come first and are drawn behind this
    // node.
    for (; child != childNodes.end() && (*child)->depth < 0; ++child)
        (*child)->render(canvas, toFrame);
    draw(canvas, toFrame);
    for (; child != childNodes.end(); ++child)
        (*child)->render(canvas, toFrame);

    if (clip)
        canvas.popClip();
}

void Node::run(Action action) {
    actions.add(*this, std::move(action), false, director().scheduler().pass());
    wake();
}

void Node::run(Loop loop) {
    actions.add(*this, std::move(loop.action), true, director().scheduler().pass());
    wake();
}

void Node::addTimer(Timers::Callback callback, const Timing& timing) {
    timers.add(callback, timing, director().scheduler().pass());
    wake();
}

void Node::wake() {
    // Work given to a node that isn't running waits, and `enter` calls this again.
    if (running && !isIdle())
        director().scheduler().enrol(*this);
}

} // namespace engine
