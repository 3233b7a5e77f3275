#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

/// A point or a displacement. In design points the origin is at the bottom left and y grows upward.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float factor) { return {v.x * factor, v.y * factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
};

inline float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

inline float distance(Vec2 a, Vec2 b) {
    return length(a - b);
}

/// The unit vector from one point towards another; zero when they coincide.
inline Vec2 direction(Vec2 from, Vec2 to) {
    const float span = distance(from, to);
    return span > 0 ? Vec2{(to.x - from.x) / span, (to.y - from.y) / span} : Vec2{};
}

/// A width and a height.
struct Size {
    float width = 0;
    float height = 0;

    /// The point at the given fractions of the width and the height.
    constexpr Vec2 at(float x, float y) const { return {width * x, height * y}; }
    constexpr Vec2 centre() const { return at(0.5f, 0.5f); }

    friend constexpr bool operator==(Size, Size) = default;
};

/// An upright rectangle, given by its corner with the least coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect of(Size size) { return {0, 0, size.width, size.height}; }

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Vec2 centre() const { return origin() + size().centre(); }

    /// Points on the border count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

/// What two rectangles have in common; without width or height when they lie apart.
Rect intersection(Rect a, Rect b);

/// The largest rectangle with the proportions of `content` that fits into `frame`, centred in it.
Rect fitInside(Size content, Size frame);

/// An affine map of the plane: where the two unit vectors and the origin go.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 turn(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 operator()(Vec2 p) const { return turn(p) + origin; }

    /// The upright bounds of the mapped rectangle.
    Rect operator()(Rect rect) const;

    /// The point that maps to `p`; none when the map flattens the plane.
    std::optional<Vec2> unmap(Vec2 p) const;

    /// First `inner`, then `outer`.
    friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
        return {outer.turn(inner.xAxis), outer.turn(inner.yAxis), outer(inner.origin)};
    }
};

/// A tint or a fill.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr std::uint8_t kOpaque = 255;

} // namespace engine
