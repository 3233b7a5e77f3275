#include "engine/scene/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Canvas::Quad kWhole{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

/// Whether the texels land one to one on whole pixels, unturned and unmirrored: the nearest texel is then
/// what filtering would give.
bool isOneToOne(std::span<const Vertex> corners, Size sheet) {
    // Far below what the driver's filter weights resolve.
    constexpr float kTolerance = 1e-3f;
    const auto offset = [&](const Vertex& corner) {
        return corner.position - Vec2{corner.uv.x * sheet.width, corner.uv.y * sheet.height};
    };
    const Vec2 first = offset(corners.front());
    const auto isNear = [&](float a, float b) { return std::abs(a - b) < kTolerance; };
    if (!isNear(first.x, std::round(first.x)) || !isNear(first.y, std::round(first.y)))
        return false;
    return std::ranges::all_of(corners, [&](const Vertex& corner) {
        const Vec2 other = offset(corner);
        return isNear(other.x, first.x) && isNear(other.y, first.y);
    });
}

/// Filtering reads a texel beyond the picture's edge, but not beyond the texture's, which it repeats.
Rect sampledTexels(Rect texels, Size sheet, bool smooths) {
    if (!smooths)
        return texels;
    return intersection({texels.x - 1, texels.y - 1, texels.width + 2, texels.height + 2}, Rect::of(sheet));
}

} // namespace

void Canvas::begin(Rect viewport) {
    calls = 0;
    vertices.clear();
    drawing = kLeastWork;
    clips = {viewport};
    renderer.clear();
    renderer.clip(viewport);
}

void Canvas::pushClip(Rect pixels) {
    flush();
    clips.push_back(intersection(clips.back(), pixels));
    renderer.clip(clips.back());
}

void Canvas::popClip() {
    flush();
    clips.pop_back();
    renderer.clip(clips.back());
}

void Canvas::picture(const SpriteFrame& frame, Rect where, const Transform& toFrame, Color color,
                     std::uint8_t opacity) {
    add(frame, kWhole, where, toFrame, color, opacity);
}

void Canvas::piece(const SpriteFrame& frame, const Quad& corners, const Transform& toFrame, Color color,
                   std::uint8_t opacity) {
    add(frame, corners, Rect::of(frame.size()), toFrame, color, opacity);
}

void Canvas::fill(Rect where, const Transform& toFrame, Color color, std::uint8_t opacity) {
    add({}, kWhole, where, toFrame, color, opacity);
}

void Canvas::add(const SpriteFrame& frame, const Quad& corners, Rect where, const Transform& toFrame,
                 Color color, std::uint8_t opacity) {
    if (opacity == 0)
        return;
    if (frame.texture != texture) {
        flush();
        texture = frame.texture.get();
    }
    const Size sheet = texture ? texture->size : Size{1, 1};
    for (const Vec2 corner : corners) {
        const Vec2 texel = frame.pixels.origin() + frame.size().at(corner.x, 1 - corner.y);
        vertices.push_back({toFrame(where.origin() + where.size().at(corner.x, corner.y)),
                            color,
                            opacity,
                            {texel.x / sheet.width, texel.y / sheet.height}});
    }

    const std::span<const Vertex> quad = std::span(vertices).last(corners.size());
    const bool smooths = !texture || !isOneToOne(quad, sheet);
    const bool blends =
        opacity != kOpaque || (texture && !texture->isOpaque(sampledTexels(frame.pixels, sheet, smooths)));
    drawing.blends = drawing.blends || blends;
    drawing.smooths = drawing.smooths || smooths;
}

void Canvas::flush() {
    if (vertices.empty())
        return;
    renderer.drawQuads(texture, vertices, drawing);
    vertices.clear();
    drawing = kLeastWork;
    ++calls;
}

} // namespace engine
