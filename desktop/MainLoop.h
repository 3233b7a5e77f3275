#pragma once

#include "desktop/Controls.h"
#include "engine/io/SdlWindow.h"
#include "engine/scene/Application.h"

#include <chrono>

namespace desktop {

/// Runs a launched application in a window: events in, steps on time, frames out, and sleep in between.
class MainLoop {
public:
    MainLoop(engine::SdlWindow& shownIn, engine::Director& running, engine::Application& launched);

    void showFrame();

    /// Returns when the window is closed or SDL's quit event is posted.
    void run();

private:
    using Clock = std::chrono::steady_clock;

    void playFrame();
    void waitInBackground();
    void handle(const SDL_Event& event);
    void handle(const SDL_WindowEvent& event);
    bool isInBackground() const { return isMinimised || hasLostFocus; }

    engine::SdlWindow& window;
    engine::Director& director;
    engine::Application& application;
    Controls controls;
    engine::FramePacer pacer;
    Clock::time_point lastFrame;
    bool isMinimised = false;
    bool hasLostFocus = false;
    bool isQuitting = false;
};

} // namespace desktop
