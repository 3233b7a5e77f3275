#include "engine/io/SdlRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/io/Sdl.h"

#include <array>

namespace engine {
namespace {

// SDL reads a vertex's tint and opacity in place, as one colour.
static_assert(sizeof(Color) == 3 && offsetof(Vertex, opacity) == offsetof(Vertex, color) + sizeof(Color));

constexpr int kCornersPerQuad = 4;
constexpr std::array kTrianglesOfQuad{0, 1, 2, 0, 2, 3};

/// A picture on the graphics card.
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Renderer* renderer, const Image& image)
        : Texture(image), handle(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                   image.width, image.height)) {
        if (!handle || SDL_UpdateTexture(handle.get(), nullptr, image.pixels.data(), image.pitch()) != 0)
            throw Error("cannot make a texture of {}x{} pixels: {}", image.width, image.height,
                        SDL_GetError());
        SDL_SetTextureBlendMode(handle.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
        // SDL 2.26 switches texturing off while it makes a texture, and doesn't note that until it is told.
        SDL_GL_UnbindTexture(handle.get());
    }

    /// Readies it for a draw call that SDL is to queue next.
    void prepare(SDL_Renderer* renderer, Drawing drawing) const {
        if (drawing.blends != drawn.blends)
            SDL_SetTextureBlendMode(handle.get(), drawing.blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (drawing.smooths != drawn.smooths) {
            // SDL hands the filter to OpenGL at once, where the calls that it has queued would see it too.
            SDL_RenderFlush(renderer);
            SDL_SetTextureScaleMode(handle.get(),
                                    drawing.smooths ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_GL_UnbindTexture(handle.get());
        }
        drawn = drawing;
    }

    const Handle<SDL_Texture, SDL_DestroyTexture> handle;

private:
    mutable Drawing drawn; ///< as OpenGL has it
};

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& target) : sdl(&target) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, kOpaque);
}

Ref<Texture> SdlRenderer::createTexture(const Image& image) {
    return make<SdlTexture>(sdl, image);
}

void SdlRenderer::clear() {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderClear(sdl);
}

void SdlRenderer::clear(Color colour, Rect pixels) {
    clip(pixels);
    SDL_Rect inside{};
    SDL_RenderGetClipRect(sdl, &inside);
    SDL_Rect frame{};
    SDL_GetRendererOutputSize(sdl, &frame.w, &frame.h);
    SDL_Rect covered{};
    const bool coversFrame = SDL_IntersectRect(&inside, &frame, &covered) && SDL_RectEquals(&covered, &frame);

    const auto paintIn = [&](Color paint) {
        SDL_SetRenderDrawColor(sdl, paint.r, paint.g, paint.b, kOpaque);
    };
    // A clear fills the whole frame, whatever the clip.
    if (coversFrame) {
        paintIn(colour);
        SDL_RenderClear(sdl);
    } else {
        SDL_RenderClear(sdl);
        paintIn(colour);
        SDL_RenderFillRect(sdl, nullptr);
    }
    paintIn(kBlack); // as `clear()` counts on
    SDL_RenderSetClipRect(sdl, nullptr);
}

void SdlRenderer::clip(Rect pixels) {
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    SDL_Rect rect{whole(pixels.x), whole(pixels.y), 0, 0};
    rect.w = whole(pixels.x + pixels.width) - rect.x;
    rect.h = whole(pixels.y + pixels.height) - rect.y;

    // To SDL an empty rectangle can mean no clipping at all.
    constexpr SDL_Rect kOutsideTheFrame{-1, -1, 1, 1};
    SDL_RenderSetClipRect(sdl, SDL_RectEmpty(&rect) ? &kOutsideTheFrame : &rect);
}

void SdlRenderer::drawQuads(const Texture* texture, std::span<const Vertex> vertices, Drawing drawing) {
    const std::size_t indexCount = vertices.size() / kCornersPerQuad * kTrianglesOfQuad.size();
    if (indexCount == 0)
        return;
    while (indices.size() < indexCount) {
        const int first = static_cast<int>(indices.size() / kTrianglesOfQuad.size()) * kCornersPerQuad;
        for (const int corner : kTrianglesOfQuad)
            indices.push_back(first + corner);
    }

    SDL_Texture* handle = nullptr;
    if (texture) {
        const auto& sdlTexture = static_cast<const SdlTexture&>(*texture);
        sdlTexture.prepare(sdl, drawing);
        handle = sdlTexture.handle.get();
    } else if (drawing.blends != fillsBlend) {
        fillsBlend = drawing.blends;
        SDL_SetRenderDrawBlendMode(sdl, fillsBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }

    constexpr int kStride = sizeof(Vertex);
    const Vertex& first = vertices.front();
    if (SDL_RenderGeometryRaw(sdl, handle, &first.position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                              static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indexCount),
                              sizeof(int)) != 0)
        logLine("drawing failed: {}", SDL_GetError());
}

} // namespace engine
