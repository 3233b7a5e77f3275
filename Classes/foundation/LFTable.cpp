/*
 * A scrolling list whose rows hang downwards from the table's origin inside one `content` node,
 * each tagged with its index. Touches drag `content` and leave a velocity behind;
 * `tablePosControl` turns that into a glide and springs the list back at its ends while no finger
 * is down. A tap reports its row and may open it to double height. While a background grows or
 * shrinks, `flushItemPosY` lays the rows out again on each update, until `stopFlush` ends that.
 */
#include "Classes/foundation/LFTable.h"

#include "Classes/foundation/ZVTools.h"

namespace cirrus {
namespace {

constexpr float kTapReach = 0.03f; // of the window's width
constexpr float kExpandSeconds = 0.1f;

// Factors for each step.
constexpr float kTopSpringKeeps = 0.6f;
constexpr float kBottomSpringTakes = 0.4f;
constexpr float kFriction = 0.9f;

constexpr float kSlowestSpeed = 0.2f;

} // namespace

Ref<LFTable> LFTable::table(int rowCount, const Sprite& measure, bool expandable, Rect r) {
    return makeInitialised<LFTable>(rowCount, expandable, r, measure.size());
}

Ref<LFTable> LFTable::table_t(int rowCount, bool expandable, Rect r, Size rowSize, RowCallback onTap) {
    auto made = make<LFTable>();
    made->init_t(rowCount, expandable, r, rowSize, std::move(onTap));
    return made;
}

bool LFTable::init(int rowCount, bool canExpand, Rect r, Size oneRow) {
    rowSize = oneRow;
    expandable = canExpand;
    // The given origin is the top left corner, so the touch area starts one height below it.
    touchRect = {r.x, r.y - r.height, oneRow.width, r.height};
    setPosition(r.origin());
    setSize(r.size());

    content = add(make<Node>());
    for (int index = 0; index < rowCount; ++index) {
        Node* node = content->add(make<Node>(), -1, index);
        node->setAnchor({0, 1});
        node->add(make<Node>(), 0, kTagMarker)->setVisible(false);
        rows.push_back(node);
    }
    flushItemPosY();
    schedule<&LFTable::tablePosControl>();
    return true;
}

bool LFTable::init_t(int rowCount, bool canExpand, Rect r, Size oneRow, RowCallback callback) {
    // Set before `init`, which already lays out the rows with it. A window 640 wide gives a gap of
    // 4 points.
    rowGap = windowSize().width / 480 * 3;
    onTap = std::move(callback);
    return init(rowCount, canExpand, r, oneRow);
}

int LFTable::myPointToTablePoint(Vec2 p) const {
    const Vec2 inContent = p - position() - content->position();
    for (const Node* node : rows) {
        const float tall = node->tag() == expandedRow ? 2 * rowSize.height : rowSize.height;
        if (Rect{node->x(), node->y() - tall, rowSize.width, tall}.contains(inContent))
            return node->tag();
    }
    return kNoRow;
}

void LFTable::touchesBegan(Touches touches) {
    lastTouch = getPointToSet(touches);
    if (!touchRect.contains(lastTouch))
        return;
    touchStart = lastTouch;
    touching = true;
    touchedRow = myPointToTablePoint(lastTouch);
}

void LFTable::touchesMoved(Touches touches) {
    if (!touching)
        return;
    const Vec2 p = getPointToSet(touches);
    // Beyond 19.2 points in a window 640 wide the touch is a drag, and it stays one even if the
    // finger comes back.
    if (distance(touchStart, p) > kTapReach * windowSize().width)
        touchedRow = kNoRow;
    velocity = p.y - lastTouch.y;
    content->setY(content->y() + velocity);
    lastTouch = p;
}

void LFTable::touchesEnded(Touches) {
    touching = false;
    const int tapped = std::exchange(touchedRow, kNoRow);
    if (tapped == kNoRow)
        return;
    if (onTap)
        onTap(tapped);
    if (expandable)
        toggle(tapped);
}

void LFTable::toggle(int index) {
    // Tapping the open row leaves none open; tapping another one opens that and closes the
    // previous.
    const int previous = std::exchange(expandedRow, index == expandedRow ? kNoRow : index);
    setExpanded(expandedRow, true);
    setExpanded(previous, false);
    schedule<&LFTable::flushItemPosY>();
}

void LFTable::setExpanded(int index, bool isOn) {
    if (index == kNoRow)
        return;
    row(index).childByTag(kTagMarker)->setVisible(isOn);
    if (Node* background = getItemBgAtIndex(index)) {
        const float factor = isOn ? 2 : 1;
        background->stopActions();
        // The time shrinks with the way left: a row caught halfway, at 1.5, needs 0.05 seconds
        // instead of 0.1.
        background->run(
            act::sequence(act::scaleTo(std::abs(factor - background->scaleY()) * kExpandSeconds, 1, factor),
                          act::call([this] { stopFlush(); })));
    }
}

void LFTable::tablePosControl() {
    if (touching)
        return;
    float y = content->y();
    // A list pulled 10 points below its top goes to −6 in one step, and snaps to 0 once less than
    // a point would remain.
    if (y < 0)
        y = y * kTopSpringKeeps > -1 ? 0 : y * kTopSpringKeeps;

    const float expansion = expandedRow == kNoRow ? 0 : rowSize.height;
    // Ten rows of 100 with gaps of 4 in a table 600 high can scroll 440 points, or 540 with a row
    // open.
    const float limit = (rowSize.height + rowGap) * static_cast<float>(rows.size()) - height() + expansion;
    if (y > limit)
        y -= (y - limit) * kBottomSpringTakes;

    content->setY(y + velocity);
    velocity *= kFriction;
    if (std::abs(velocity) < kSlowestSpeed)
        velocity = 0;
}

void LFTable::flushItemPosY() {
    float top = 0;
    for (Node* node : rows) {
        const Node* background = node->childByTag(kTagBackground);
        // The height follows the background's current scale, so the rows below slide along with
        // the animation.
        const float tall = rowSize.height * (background ? background->scaleY() : 1);
        node->setY(-top);
        // Keeps the open row in view: with its top at 520, 200 tall in a table of 600, `content`
        // stays between 120 and 520. A row too tall to fit shows its top.
        if (node->tag() == expandedRow)
            content->setY(std::min(std::max(content->y(), top + tall - height()), top));
        top += tall + rowGap;
    }
}

void LFTable::stopFlush() {
    unschedule<&LFTable::flushItemPosY>();
    // One last pass, since the final scale may have been set after the latest scheduled one.
    flushItemPosY();
}

} // namespace cirrus
