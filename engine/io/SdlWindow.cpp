/*
 * Opens an SDL window with an OpenGL renderer, or for hidden mode an off-screen canvas that takes
 * the drawing instead. The constructor starts video, then builds `Parts`, then makes the canvas
 * the render target if the window is hidden. From then on drawing, `frameSize` and `screenshot` go
 * through the same SDL renderer and need not know which of the two they work on; only `present`
 * tells them apart.
 */
#include "engine/io/SdlWindow.h"

#include "engine/core/Error.h"
#include "engine/io/DriverStartUp.h"
#include "engine/io/Sdl.h"
#include "engine/io/SdlRenderer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

using Mode = WindowSettings::Mode;

/// Video stays up until the process ends: the graphics driver keeps caches that unloading it would leak.
void startVideo(Mode mode) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // Left to itself, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // SDL stops batching by default once a hint names the render driver, so it has to be asked
    // for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Tinted RGBA quads need none of SDL's shaders, and compiling them all slows the start.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Nobody reads a hidden window's events, so a signal must not become one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, mode == Mode::Hidden ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Error("cannot open a display: {}", SDL_GetError());
}

SDL_Point windowSize(const WindowSettings& settings) {
    // The rest is left for the title bar and for panels that the desktop doesn't report.
    constexpr float kShareOfScreen = 0.92f;

    Size size = settings.size;
    // The box is never larger than the wanted size, so a window shrinks but doesn't grow. With
    // 1920x1000 usable pixels, 640x960 gets a height limit of 920 and becomes 613x920. If the
    // bounds can't be had, the size stays as it was.
    if (SDL_Rect screen; settings.shrinksToFitScreen && SDL_GetDisplayUsableBounds(0, &screen) == 0)
        size = fitInside(size, {std::min(size.width, static_cast<float>(screen.w)),
                                std::min(size.height, static_cast<float>(screen.h) * kShareOfScreen)})
                   .size();
    return {static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height))};
}

SDL_Window* openWindow(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.mode == Mode::Hidden)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This kind of fullscreen keeps the desktop's resolution instead of switching the display to
    // another.
    if (settings.mode == Mode::Fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // One pixel is enough for a hidden window, since its canvas has the real size.
    const auto [width, height] = settings.mode == Mode::Hidden ? SDL_Point{1, 1} : windowSize(settings);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window)
        throw Error("cannot open a window: {}", SDL_GetError());
    return window;
}

SDL_Renderer* openRenderer(SDL_Window* window, Mode mode) {
    // A hidden window shows nothing, so it has no reason to wait for the display.
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (mode == Mode::Hidden ? 0 : SDL_RENDERER_PRESENTVSYNC);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        throw Error("cannot draw with OpenGL: {}", SDL_GetError());
    return renderer;
}

} // namespace

// The order of the members matters. Each is built from the one before, and they are destroyed in
// reverse: the canvas has to go before the SDL renderer, which frees its remaining textures
// itself, and that before the window.
struct SdlWindow::Parts {
    explicit Parts(const WindowSettings& settings)
        : window(openWindow(settings)), sdl(openRenderer(window.get(), settings.mode)), renderer(*sdl) {}

    Handle<SDL_Window, SDL_DestroyWindow> window;
    Handle<SDL_Renderer, SDL_DestroyRenderer> sdl;
    Handle<SDL_Texture, SDL_DestroyTexture> canvas; ///< OpenGL promises a hidden window no pixels of its own
    SdlRenderer renderer;
};

SdlWindow::SdlWindow(const WindowSettings& settings) {
    const DriverStartUp startUp;
    startVideo(settings.mode);
    parts = std::make_unique<Parts>(settings);
    if (settings.mode != Mode::Hidden)
        return;
    const auto [width, height] = windowSize(settings);
    parts->canvas.reset(
        SDL_CreateTexture(parts->sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    // The target is set once and stays, so everything drawn later lands on the canvas.
    if (!parts->canvas || SDL_SetRenderTarget(parts->sdl.get(), parts->canvas.get()) != 0)
        throw Error("cannot draw off screen at {}x{} pixels: {}", width, height, SDL_GetError());
}

SdlWindow::~SdlWindow() = default;

Renderer& SdlWindow::renderer() {
    return parts->renderer;
}

Size SdlWindow::frameSize() const {
    int width = 0;
    int height = 0;
    // Asks the renderer and not the window: on a high-density display a frame has more pixels than
    // the window's nominal size, and with a canvas this gives the canvas's size.
    SDL_GetRendererOutputSize(parts->sdl.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Image SdlWindow::screenshot() {
    const Size size = frameSize();
    Image image = Image::blank(static_cast<int>(size.width), static_cast<int>(size.height));
    // Reading back first carries out the queued draw calls. In a visible window it must come
    // before `present`, after which the back buffer's content is undefined.
    if (SDL_RenderReadPixels(parts->sdl.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.pitch()) != 0)
        throw Error("cannot read the frame back: {}", SDL_GetError());
    return image;
}

void SdlWindow::present() {
    // A canvas has nothing to show, but the batched calls still have to reach OpenGL.
    if (parts->canvas)
        SDL_RenderFlush(parts->sdl.get());
    else
        SDL_RenderPresent(parts->sdl.get());
}

void SdlWindow::presentPlain(Color colour, Rect pixels) {
    parts->renderer.clear(colour, pixels);
    present();
}

void SdlWindow::setIcon(const Image& icon) {
    // The surface borrows the icon's pixels and lives for this statement only, which is enough
    // because SDL keeps a converted copy.
    SDL_SetWindowIcon(handle(), surfaceOver(icon).get());
}

SDL_Window* SdlWindow::handle() const {
    return parts->window.get();
}

std::optional<Size> parseWindowSize(std::string_view text) {
    const auto side = [](std::string_view digits) -> std::optional<float> {
        int pixels = 0;
        const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), pixels);
        // Both limits are allowed, so 100 and 8192 pass while 99 and 8193 don't. Anything left
        // after the digits fails too: "640x960x2" splits at the first cross, and its second half
        // stops at the next one.
        if (error != std::errc{} || stop != digits.end() || pixels < kShortestWindowSide ||
            pixels > kLongestWindowSide)
            return std::nullopt;
        return static_cast<float>(pixels);
    };
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const std::optional<float> width = side(text.substr(0, cross));
    const std::optional<float> height = side(text.substr(cross + 1));
    return width && height ? std::optional(Size{*width, *height}) : std::nullopt;
}

} // namespace engine
