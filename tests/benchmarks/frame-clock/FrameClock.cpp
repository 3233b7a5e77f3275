// Loaded into a program ahead of SDL, it prints a line for each frame that the program shows: how long the
// frame before it stood, and the processor time that all the program's threads took meanwhile, both in
// milliseconds. It measures any program that shows its frames through SDL's renderer, without a change to
// that program.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

struct SDL_Renderer;

namespace {

double millisecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static double lastShown = 0;
    static double lastUsed = 0;

    present(renderer);
    const double shown = millisecondsOf(CLOCK_MONOTONIC);
    const double used = millisecondsOf(CLOCK_PROCESS_CPUTIME_ID);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "frame %.2f %.2f\n",
                                     lastShown > 0 ? shown - lastShown : 0, used - lastUsed);
    lastShown = shown;
    lastUsed = used;
    // One write a line, so that the program's own log never splits one.
    [[maybe_unused]] const auto written = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
}
