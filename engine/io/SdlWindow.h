#pragma once

#include "engine/io/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

/// How a window opens.
struct WindowSettings {
    enum class Mode {
        Hidden, ///< draws off screen, at any size
        Windowed,
        Fullscreen,
    };

    Size size{640, 960};
    Mode mode = Mode::Hidden;
    std::string title;
    bool shrinksToFitScreen = false; ///< keeping the proportions of `size`
};

inline constexpr int kShortestWindowSide = 100;
inline constexpr int kLongestWindowSide = 8192;

/// Reads a size such as "640x960". None when it is malformed, or no window could be that large or small.
std::optional<Size> parseWindowSize(std::string_view text);

/// A window and the OpenGL renderer that draws into it. It must outlive every texture made there.
class SdlWindow {
public:
    /// Throws an `Error` when there is no display, or no OpenGL on it.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow();

    Renderer& renderer();

    /// The size, in pixels, of what is drawn.
    Size frameSize() const;

    /// What has been drawn since the last `present()`.
    Image screenshot();

    /// Shows the frame, in step with the display where the driver can.
    void present();

    /// Shows a frame of one colour in a rectangle of pixels, black around it, sooner than a renderer's first
    /// quad could.
    void presentPlain(Color colour, Rect pixels);

    void setIcon(const Image& icon);

    /// For a host's own dealings with SDL.
    SDL_Window* handle() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace engine
