#pragma once

#include "engine/io/Renderer.h"

struct SDL_Renderer;

namespace engine {

/// Draws through a renderer of SDL's, which must outlive it.
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer& target);

    Ref<Texture> createTexture(const Image& image) override;
    void clear() override;
    /// Starts a frame of one colour inside the pixels, rounded as `clip` rounds them, and black around them.
    /// Where they cover the frame it draws no quad, and so needs none of the driver's code for quads.
    void clear(Color colour, Rect pixels);
    void clip(Rect pixels) override;
    void drawQuads(const Texture* texture, std::span<const Vertex> vertices, Drawing drawing) override;

private:
    SDL_Renderer* sdl;
    std::vector<int> indices; ///< two triangles for each quad of the longest call so far
    bool fillsBlend = true;
};

} // namespace engine
