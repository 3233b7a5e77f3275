#include "engine/scene/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Canvas::Quad kWhole{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
/// Quads this large are few in a frame, and so are the calls of their own that they may take.
constexpr float kLargeQuadPixels = 128 * 128;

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

/// Of a quad that is a parallelogram, in pixels.
float area(std::span<const Vertex, 4> quad) {
    const Vec2 across = quad[1].position - quad[0].position;
    const Vec2 up = quad[3].position - quad[0].position;
    return std::abs(across.x * up.y - across.y * up.x);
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
    holdsLargeQuad = false;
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
    std::array<Vertex, kWhole.size()> quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vec2 corner = corners[i];
        const Vec2 texel = frame.pixels.origin() + frame.size().at(corner.x, 1 - corner.y);
        quad[i] = {toFrame(where.origin() + where.size().at(corner.x, corner.y)),
                   color,
                   opacity,
                   {texel.x / sheet.width, texel.y / sheet.height}};
    }

    const bool smooths = !texture || !isOneToOne(quad, sheet);
    const bool blends =
        opacity != kOpaque || (texture && !texture->isOpaque(sampledTexels(frame.pixels, sheet, smooths)));
    const Drawing own{blends, smooths};
    const Drawing joined{drawing.blends || blends, drawing.smooths || smooths};
    // A large quad is worth a call of its own rather than more work for its pixels, or for those of its call.
    const bool isLarge = area(quad) >= kLargeQuadPixels;
    if (!vertices.empty() && ((isLarge && own != drawing) || (holdsLargeQuad && joined != drawing))) {
        flush();
        drawing = own;
    } else {
        drawing = joined;
    }
    holdsLargeQuad = holdsLargeQuad || isLarge;
    vertices.insert(vertices.end(), quad.begin(), quad.end());
}

void Canvas::flush() {
    if (vertices.empty())
        return;
    renderer.drawQuads(texture, vertices, drawing);
    vertices.clear();
    drawing = kLeastWork;
    holdsLargeQuad = false;
    ++calls;
}

} // namespace engine
