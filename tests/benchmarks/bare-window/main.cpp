// The least that a program can do to show frames as the game does: the yardstick for its start and its
// memory.

#include <SDL.h>

#include <cstdio>

int main() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          960, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }

    const auto showFrame = [&] {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    showFrame();
    std::fputs("the first frame is shown\n", stderr);
    for (; !SDL_QuitRequested(); SDL_Delay(1000 / 60))
        showFrame();
    SDL_Quit();
}
