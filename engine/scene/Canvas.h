#pragma once

#include "engine/io/Assets.h"

#include <array>

namespace engine {

/// Gathers a frame's quads, and hands each run that shares a texture to the renderer as one draw call.
class Canvas {
public:
    /// Corners in order round the quad.
    using Quad = std::array<Vec2, 4>;

    explicit Canvas(Renderer& target) : renderer(target) {}

    /// Starts a frame that is drawn inside a rectangle of pixels.
    void begin(Rect viewport);
    void end() { flush(); }

    void pushClip(Rect pixels);
    void popClip();

    /// Draws a picture into a rectangle; a negative width or height mirrors it.
    void picture(const SpriteFrame& frame, Rect where, const Transform& toFrame, Color color,
                 std::uint8_t opacity);

    /// Draws a piece of a picture at its own size. The corners are fractions of the picture from its bottom
    /// left.
    void piece(const SpriteFrame& frame, const Quad& corners, const Transform& toFrame, Color color,
               std::uint8_t opacity);

    void fill(Rect where, const Transform& toFrame, Color color, std::uint8_t opacity);

    /// How many the last frame took.
    int drawCalls() const { return calls; }

private:
    void add(const SpriteFrame& frame, const Quad& corners, Rect where, const Transform& toFrame, Color color,
             std::uint8_t opacity);
    void flush();

    Renderer& renderer;
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    static constexpr Drawing kLeastWork{.blends = false, .smooths = false};

    Drawing drawing = kLeastWork; ///< what every quad gathered so far allows
    bool holdsLargeQuad = false;
    std::vector<Rect> clips;
    int calls = 0;
};

} // namespace engine
