#include "engine/scene/Canvas.h"

namespace engine {
namespace {

constexpr Canvas::Quad kWhole{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

} // namespace

void Canvas::begin(Rect viewport) {
    calls = 0;
    vertices.clear();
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
}

void Canvas::flush() {
    if (vertices.empty())
        return;
    renderer.drawQuads(texture, vertices);
    vertices.clear();
    ++calls;
}

} // namespace engine
