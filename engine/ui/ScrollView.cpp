/*
 * Moves a content node along one axis, under a finger and afterwards by itself. During a drag,
 * touchMoved shifts the content and adds up the distance, from which measureSpeed makes a speed at
 * each step. Lifting the finger replaces measureSpeed with coast, which runs until the content
 * lies still within its ends.
 */
#include "engine/ui/ScrollView.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kGlideSeconds = 0.15f;
constexpr float kDragBeyondEnd = 0.4f; // how much of the finger's way the content follows out there

// Factors for each step.
constexpr float kFriction = 0.95f;
constexpr float kFrictionBeyondEnd = 0.5f;
constexpr float kSpring = 0.2f;

constexpr float kAtRest = 0.2f; // points

} // namespace

ScrollView::ScrollView(Size viewSize, Axis scrollAxis, Ref<Node> scrolled)
    : axis(scrollAxis), contentNode(add(std::move(scrolled))) {
    setSize(viewSize);
    // With the anchor in the corner, the content's position is the offset itself.
    contentNode->setAnchor({0, 0});
    targetTouches(0, Claimed::Shared);
    setTouchEnabled(true);
}

void ScrollView::setOffset(Vec2 offset) {
    stop();
    contentNode->setPosition(offset);
    // Moves nothing, but calls onScroll.
    shift(0);
}

void ScrollView::scrollTo(Vec2 offset) {
    stop();
    // A glide that stop interrupts never reaches the call, so onScroll is not told of its end.
    contentNode->run(act::sequence(act::moveTo(kGlideSeconds, offset), act::call([this] { shift(0); })));
}

void ScrollView::onExit() {
    Layer::onExit();
    // A finger kept from a drag that was cut short would make touchBegan refuse all later ones.
    finger.reset();
}

bool ScrollView::touchBegan(const Touch& touch) {
    if (finger || !isShown() || !isAt(touch.location))
        return false;
    stop();
    finger = fingerAt(touch);
    schedule<&ScrollView::measureSpeed>();
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    const float now = fingerAt(touch);
    // Beyond an end, 10 points of the finger move the content by 4.
    const float moved = (now - finger.value_or(now)) * (overshoot() == 0 ? 1 : kDragBeyondEnd);
    finger = now;
    draggedThisStep += moved;
    shift(moved);
}

void ScrollView::touchEnded(const Touch&) {
    finger.reset();
    unschedule<&ScrollView::measureSpeed>();
    // Needed even at speed 0, since content left beyond an end must spring back.
    schedule<&ScrollView::coast>();
}

float ScrollView::fingerAt(const Touch& touch) const {
    return along(toWorld().unmap(touch.location).value_or(Vec2{}));
}

/// How far the content stands beyond its nearer end. Content smaller than the view rests at its left or top.
float ScrollView::overshoot() const {
    // A view of 300 over content of 1000 allows -700 to 0, so position 50 gives 50 and -720 gives
    // -20. Content of 200 has one resting place: 100 if vertical, 0 if horizontal.
    const float slack = along(size().at(1, 1) - contentNode->size().at(1, 1));
    const float most = axis == Axis::Vertical ? std::max(slack, 0.0f) : 0;
    const float position = along(offset());
    return position - std::clamp(position, std::min(slack, most), most);
}

void ScrollView::shift(float points) {
    contentNode->setPosition(offset() + (axis == Axis::Horizontal ? Vec2{points, 0} : Vec2{0, points}));
    if (onScroll)
        onScroll();
}

void ScrollView::stop() {
    contentNode->stopActions();
    unschedule<&ScrollView::coast>();
    speed = 0;
    draggedThisStep = 0;
}

// Smoothed over the steps, so that a finger that rests before it lifts throws nothing.
void ScrollView::measureSpeed() {
    // A step of 8 points and then rest give speeds of 4, 2, 1.
    speed = (speed + std::exchange(draggedThisStep, 0.0f)) / 2;
}

void ScrollView::coast() {
    const float beyond = overshoot();
    speed *= beyond == 0 ? kFriction : kFrictionBeyondEnd;
    const bool rests = std::abs(speed) < kAtRest && std::abs(beyond) < kAtRest;
    if (rests)
        stop();
    // The last shift lands exactly on the end. Before that, content 10 points beyond it with no
    // speed moves back by 2.
    shift(rests ? -beyond : speed - beyond * kSpring);
}

} // namespace engine
