/*
 * Gathers free helpers for random draws, hit tests, facing, scaling, sprite bursts and sheet
 * animations. They keep no state between calls; their results go into the return value or the node
 * passed in.
 */
#include "Classes/foundation/ZVTools.h"

namespace cirrus {

float RANDOMVALUE(float a, float b) {
    // Multiplying by 2 to the power of −32 turns the drawn integer into a fraction. A draw of
    // 0x80000000 gives one half, so a = 2 and b = 6 yield 4.
    return a + (b - a) * (static_cast<float>(director().random().entropy()) * 0x1p-32f);
}

float randomSign() {
    return randomFraction() > 0.5f ? -1 : 1;
}

bool pointInRect(Vec2 p, Rect r) {
    return r.x < p.x && p.x < r.x + r.width && r.y < p.y && p.y < r.y + r.height;
}

Vec2 getPointToSet(Touches touches) {
    // Without touches the result is the origin, which a caller can't tell from a real touch there.
    return touches.empty() ? Vec2{} : touches.front().location;
}

void SetRotationByPoint(Vec2 from, Vec2 to, Node& node) {
    if (from == to)
        return;
    const auto [dx, dy] = from - to;
    // The arctangent alone can't tell opposite directions apart, so a negative dy is corrected
    // below. From (0, 0) to (10, 10), both differences are −10: about 45, then 225, then 405
    // degrees, which is 45 again. With dy at 0 the division gives an infinity and the angle is
    // about 90 either way.
    auto angle = static_cast<float>(std::atan(static_cast<double>(dx) / dy) / kRoughPi * 180);
    if (dy < 0)
        angle = dx < 0 ? std::abs(angle) + 180 : 180 - std::abs(angle);
    node.setRotation(angle + 180);
}

bool circleCollisionCheck(Rect circle, Rect box) {
    const float radius = std::trunc(circle.width / 2);
    const Vec2 apart = circle.centre() - box.centre();
    // How far the circle's centre lies outside the box on each axis, 0 when within its span. For a
    // circle 20 wide and a box 30 by 30, centres 18 and 23 apart leave 3 and 8; 9 + 64 is below
    // 100, so they touch.
    const float beyondX = std::max(0.0f, std::abs(apart.x) - std::trunc(box.width / 2));
    const float beyondY = std::max(0.0f, std::abs(apart.y) - std::trunc(box.height / 2));
    return beyondX * beyondX + beyondY * beyondY <= radius * radius;
}

void SetSpriteScaleXY(float sx, float sy, Node& sprite) {
    sprite.setScaleX(sx);
    sprite.setScaleY(sy);
    sprite.setSize({sx * sprite.width(), sy * sprite.height()});
}

void SetSpriteScaleX(float sx, Node& sprite) {
    SetSpriteScaleXY(sx, sprite.scaleY(), sprite);
}

void SetSpriteScaleY(float sy, Node& sprite) {
    SetSpriteScaleXY(sprite.scaleX(), sy, sprite);
}

void SetSpriteScale(float s, Node& sprite) {
    SetSpriteScaleXY(s, s, sprite);
}

void CreateSpecialEffect(std::string_view frameName, Node& batch, int count, Vec2 p,
                         const std::function<void(Node&)>& onEnd) {
    const auto reach = [](float side) { return 0.01f * side + 0.1f * side * randomFraction(); };
    for (int i = 0; i < count; ++i) {
        const Vec2 sign{randomSign(), randomSign()};
        const float seconds = 0.5f * randomFraction() + 0.1f;
        const Vec2 offset{reach(windowSize().width) * sign.x, reach(windowSize().height) * sign.y};

        Sprite* sprite = batch.addAt(Sprite::fromFrame(frameName), p, 2, kTagBurstSprite);
        sprite->run(act::fadeOut(seconds));
        // Lasts as long as the fade, so `onEnd` gets the sprite when it has faded out.
        sprite->run(act::sequence(act::eased(ease::sineOut, act::moveBy(seconds, offset)), act::call(onEnd)));
    }
}

Action spriteAction(const Ref<Texture>& texture, Size sheet, int columns, int rows, int first, int last,
                    float delay) {
    columns = std::max(columns, 1);
    first = std::max(first, 1);
    const Size cell{sheet.width / static_cast<float>(columns),
                    sheet.height / static_cast<float>(std::max(rows, 1))};

    std::vector<SpriteFrame> frames;
    // Cell numbers become indices from 0: with 4 columns, cell 6 is index 5, in row 1 and column
    // 1. A `last` below `first` still shows the one cell `first`.
    for (int i = first - 1; i < std::max(first, last); ++i) {
        const auto [row, column] = std::div(i, columns);
        const Vec2 corner = cell.at(static_cast<float>(column), static_cast<float>(row));
        frames.push_back({texture, {corner.x, corner.y, cell.width, cell.height}});
    }
    return act::animate(std::move(frames), delay);
}

} // namespace cirrus
