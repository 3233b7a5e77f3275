#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/io/Image.h"

#include <span>

namespace engine {

/// A picture that a renderer can draw. It must not outlive the renderer that made it.
class Texture : public RefCounted {
public:
    /// One that knows nothing of its texels.
    explicit Texture(Size pixels) : size(pixels) {}
    explicit Texture(const Image& image) : size(image.size()), opaque(image) {}

    /// Whether every texel in the rectangle is known to be opaque.
    bool isOpaque(Rect texels) const { return opaque.cover(texels); }

    const Size size;

private:
    OpaqueTexels opaque;
};

/// A corner of a quad: in pixels from the frame's top left, and in fractions of the texture from its top
/// left.
struct Vertex {
    Vec2 position;
    Color color;
    std::uint8_t opacity = kOpaque;
    Vec2 uv;
};

/// How a draw call lays its quads on the frame. Each choice that it can make with less work gives the same
/// pixels.
struct Drawing {
    /// Not needed where every texel that is sampled, and every vertex, is opaque.
    bool blends = true;
    /// Filtering, not needed where every quad lays its texels one to one on whole pixels.
    bool smooths = true;

    friend bool operator==(const Drawing&, const Drawing&) = default;
};

/// The seam to the graphics library.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Ref<Texture> createTexture(const Image& image) = 0;
    virtual Ref<Texture> loadTexture(const std::filesystem::path& file) {
        return createTexture(loadImage(file));
    }

    /// Starts a frame: all black, nothing clipped. The host shows it afterwards.
    virtual void clear() = 0;

    /// Keeps what follows inside a rectangle of pixels, measured from the top left.
    virtual void clip(Rect pixels) = 0;

    /// One draw call: every four vertices go round one quad. Without a texture they are filled.
    virtual void drawQuads(const Texture* texture, std::span<const Vertex> vertices, Drawing drawing) = 0;
};

} // namespace engine
