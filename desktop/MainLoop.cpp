/*
 * Runs events, steps and drawing on one thread. Each turn of the loop does one thing: it handles a
 * waiting event, or else plays a frame, or else sleeps until an event comes. Being minimised or
 * losing focus each counts as background, and the application is told only when the two together
 * change the answer.
 */
#include "desktop/MainLoop.h"

#include "engine/core/Log.h"

#include <thread>
#include <utility>

namespace desktop {

using Seconds = std::chrono::duration<double>;

MainLoop::MainLoop(engine::SdlWindow& shownIn, engine::Director& running, engine::Application& launched)
    : window(shownIn), director(running), application(launched), controls(running) {}

void MainLoop::showFrame() {
    director.setFrameSize(window.frameSize());
    director.draw();
    window.present();
}

void MainLoop::run() {
    lastFrame = Clock::now();
    while (!isQuitting) {
        if (SDL_Event event; SDL_PollEvent(&event))
            handle(event);
        else if (director.isAnimating())
            playFrame();
        else
            waitInBackground();
    }
}

void MainLoop::playFrame() {
    const auto now = Clock::now();
    // Late frames are caught up with several steps but drawn once. With no step due, nothing is
    // drawn.
    const int steps = pacer.stepsAfter(Seconds(now - std::exchange(lastFrame, now)).count());
    for (int step = 0; step < steps; ++step)
        director.step();
    if (steps > 0)
        showFrame();
    // Counted from the start of the frame, so the time spent on steps and drawing shortens the
    // sleep.
    std::this_thread::sleep_until(now + Seconds(pacer.secondsToNextStep()));
}

void MainLoop::waitInBackground() {
    // Not for ever: a signal to quit that reaches another thread wakes nobody.
    constexpr int kLongestWaitMs = 500;
    if (SDL_Event event; SDL_WaitEventTimeout(&event, kLongestWaitMs))
        handle(event);
}

void MainLoop::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        isQuitting = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        handle(event.window);
    } else if (!isInBackground()) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.handle(), &width, &height);
        controls.handle(event, {static_cast<float>(width), static_cast<float>(height)});
    }
}

void MainLoop::handle(const SDL_WindowEvent& event) {
    const bool wasInBackground = isInBackground();
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: isMinimised = true; break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: isMinimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: hasLostFocus = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: hasLostFocus = isMinimised = false; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        director.setFrameSize(window.frameSize());
        // A window without focus may still be in sight, so it is redrawn here when it is uncovered
        // or resized.
        if (hasLostFocus && !isMinimised)
            showFrame();
        break;
    default: break;
    }

    if (isInBackground() == wasInBackground)
        return;
    engine::logLine("entering the {}", wasInBackground ? "foreground" : "background");
    if (wasInBackground) {
        // Starts the clock afresh, or the time in the background would count as one long frame.
        lastFrame = Clock::now();
        application.enterForeground();
    } else {
        // Touches are cancelled before the application is told, as their releases would be dropped
        // in the background.
        controls.letGo();
        application.enterBackground();
    }
}

} // namespace desktop
