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
    void clip(Rect pixels) override;
    void drawQuads(const Texture* texture, std::span<const Vertex> vertices) override;

private:
    SDL_Renderer* sdl;
    std::vector<int> indices; ///< two triangles for each quad of the longest call so far
};

} // namespace engine
