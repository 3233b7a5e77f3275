/*
 * Draws the open sector of a picture as up to four pieces, one per quarter turn, each a fan from
 * the centre to the rim. The action only moves the percentage between its start value and its
 * target.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/scene/Canvas.h"

#include <algorithm>
#include <numbers>

namespace engine {

void ProgressTimer::setPercent(float percent) {
    shown = std::clamp(percent, 0.0f, kFull);
}

void ProgressTimer::draw(Canvas& canvas, const Transform& toFrame) const {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    // Where the hand meets the picture's edge after so many eighths of a turn; the odd ones are the corners.
    const auto rim = [&](float eighths) {
        // Dividing by the longer component pushes the hand out to the square's edge: one eighth
        // gives equal parts, hence a corner.
        const float radians = eighths * std::numbers::pi_v<float> / 4;
        const Vec2 hand{reversed ? -std::sin(radians) : std::sin(radians), std::cos(radians)};
        return kCentre + hand * (0.5f / std::max(std::abs(hand.x), std::abs(hand.y)));
    };

    const float open = shown / kFull * 8;
    // At 30 percent `open` is 2.4: the first quarter is whole, and the second ends at 2.4 with its
    // last two points together.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto from = static_cast<float>(2 * quarter);
        if (from < open)
            canvas.piece(frame(),
                         {kCentre, rim(from), rim(std::min(from + 1, open)), rim(std::min(from + 2, open))},
                         toFrame, color(), opacity());
    }
}

void ProgressTo::start(Node& node) {
    // On a node of another kind the cast throws.
    const float percent = dynamic_cast<ProgressTimer&>(node).percent();
    from = percent == ProgressTimer::kFull ? 0 : percent;
}

void ProgressTo::update(Node& node, float progress) {
    dynamic_cast<ProgressTimer&>(node).setPercent(from + (to - from) * progress);
}

} // namespace engine
