/*
 * Computes overlaps, fitted frames and mapped bounds of upright rectangles, and maps points back
 * through a transform.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect intersection(Rect a, Rect b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Both sides of `content` must be above zero, since they divide. For 960 x 640 in 1920 x 1200 the
// scale is min(2, 1.875), which gives 1800 x 1200 at (60, 0).
Rect fitInside(Size content, Size frame) {
    const float scale = std::min(frame.width / content.width, frame.height / content.height);
    const float width = std::max(1.0f, std::round(content.width * scale));
    const float height = std::max(1.0f, std::round(content.height * scale));
    return {std::floor((frame.width - width) / 2), std::floor((frame.height - height) / 2), width, height};
}

Rect Transform::operator()(Rect rect) const {
    const Vec2 centre = (*this)(rect.centre());
    // Absolute values, because an axis may point backwards: a quarter turn has axes (0, 1) and
    // (-1, 0), and makes 4 x 2 into 2 x 4.
    const float width = std::abs(xAxis.x) * rect.width + std::abs(yAxis.x) * rect.height;
    const float height = std::abs(xAxis.y) * rect.width + std::abs(yAxis.y) * rect.height;
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

std::optional<Vec2> Transform::unmap(Vec2 p) const {
    // The determinant: zero when the axes are parallel or one has no length, so that many points
    // share an image.
    const float area = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (area == 0)
        return std::nullopt;
    const Vec2 v = p - origin;
    return Vec2{(v.x * yAxis.y - v.y * yAxis.x) / area, (v.y * xAxis.x - v.x * xAxis.y) / area};
}

} // namespace engine
