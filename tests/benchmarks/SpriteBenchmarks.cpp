#include "engine/action/Actions.h"
#include "engine/core/Error.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/io/Headless.h"
#include "engine/io/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/benchmarks/Measures.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace engine {
namespace {

constexpr Size kFrame{640, 960};
constexpr int kAtlasSide = 512;
constexpr int kSpriteSide = 32;

Image greyAtlas() {
    Image atlas = Image::blank(kAtlasSide, kAtlasSide);
    std::ranges::fill(atlas.pixels, 128);
    return atlas;
}

/// A director with an empty scene, and one atlas to fill it from.
class Stage {
public:
    explicit Stage(Renderer& renderer)
        : director({renderer, audio, store, http, clock, {}}, kFrame),
          atlas(renderer.createTexture(greyAtlas())) {
        director.runScene(make<Scene>());
    }

    /// The same number always gives the same picture in the same place.
    Sprite* addSprite(int number) {
        constexpr int kColumns = kAtlasSide / kSpriteSide;
        const Rect picture{static_cast<float>(number % kColumns * kSpriteSide), 0, kSpriteSide, kSpriteSide};
        const Vec2 place{static_cast<float>(number * 37 % 640), static_cast<float>(number * 101 % 960)};
        return director.runningScene()->addAt(make<Sprite>(SpriteFrame{atlas, picture}), place, number % 3);
    }

    NullAudio audio;
    MemoryStore store;
    CurlHttpClient http;
    SystemClock clock;
    Director director;
    Ref<Texture> atlas;
};

/// Creates sprites, moves each by an action for ten steps, and removes them. To reach: `per_sprite` within
/// a factor of 2 for all counts.
void spriteLife(benchmark::State& state) {
    NullRenderer renderer;
    Stage stage(renderer);
    for ([[maybe_unused]] auto round : state) {
        for (int number = 0; number < state.range(); ++number)
            stage.addSprite(number)->run(
                act::sequence(act::moveBy(10 * kStepSeconds, {0, 100}), act::removeSelf()));
        while (!stage.director.runningScene()->children().empty())
            stage.director.step();
    }
    using benchmark::Counter;
    state.counters["per_sprite"] =
        Counter(static_cast<double>(state.range()), Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(spriteLife)->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

/// Keeps what it is asked to draw, in the form that SDL takes.
class QuadRecorder : public NullRenderer {
public:
    void drawQuads(const Texture*, std::span<const Vertex> quads, Drawing) override {
        for (const auto& [at, tint, opacity, uv] : quads) {
            if (vertices.size() % 4 == 0)
                for (const int corner : {0, 1, 2, 0, 2, 3})
                    indices.push_back(static_cast<int>(vertices.size()) + corner);
            vertices.push_back({{at.x, at.y}, {tint.r, tint.g, tint.b, opacity}, {uv.x, uv.y}});
        }
    }

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

/// How long it takes until a frame is really drawn, which reading a pixel of it waits for.
double secondsToDraw(SDL_Renderer* sdl, const auto& draw) {
    return measures::secondsTaken([&] {
        draw();
        const SDL_Rect corner{0, 0, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(sdl, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    });
}

/// Draws sprites of one atlas through the engine and, turn about, the same quads straight through SDL. To
/// reach: `draw_calls` 1 and `times_sdl` at most 1.2. The time shown is the engine's.
void spriteFrame(benchmark::State& state) try {
    const auto populate = [&](Stage& stage) {
        for (int number = 0; number < state.range(); ++number)
            stage.addSprite(number);
    };
    QuadRecorder quads;
    {
        Stage rehearsal(quads);
        populate(rehearsal);
        rehearsal.director.draw();
    }

    SdlWindow window({.size = kFrame});
    Stage stage(window.renderer());
    populate(stage);

    SDL_Renderer* sdl = SDL_GetRenderer(window.handle());
    const Image atlas = greyAtlas();
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height);
    SDL_UpdateTexture(texture, nullptr, atlas.pixels.data(), atlas.pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    double engineSeconds = 0;
    double sdlSeconds = 0;
    for ([[maybe_unused]] auto round : state) {
        const double seconds = secondsToDraw(sdl, [&] { stage.director.draw(); });
        state.SetIterationTime(seconds);
        engineSeconds += seconds;
        sdlSeconds += secondsToDraw(sdl, [&] {
            SDL_RenderSetClipRect(sdl, nullptr);
            SDL_RenderClear(sdl);
            SDL_RenderGeometry(sdl, texture, quads.vertices.data(), static_cast<int>(quads.vertices.size()),
                               quads.indices.data(), static_cast<int>(quads.indices.size()));
        });
    }
    state.counters["draw_calls"] = stage.director.drawCalls();
    state.counters["times_sdl"] = engineSeconds / sdlSeconds;
} catch (const Error& error) {
    state.SkipWithError(error.what());
}
BENCHMARK(spriteFrame)
    ->Arg(1'000)
    ->UseManualTime()
    ->MinWarmUpTime(0.2)
    ->MinTime(2)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
