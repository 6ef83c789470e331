// The floor of the desktop benchmark: a bare SDL2 program that opens the window(s) the program
// opens, set up as the program sets SDL up, fills them once and presents.
//   bare_sdl screen    an 800 x 600 window with a software renderer, as screen mode's
//   bare_sdl seamless  a borderless 386 x 309 window at (100, 100) drawn through its window
//                      surface, as seamless mode's main window
// With RUVEX_PRESENT_REPORT naming a descriptor it writes there the line the program's report
// writes for a present ("present 1 NANOSECONDS 0"), then waits until it is told to end.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool ShowScreen() {
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return false;
    SDL_SetRenderDrawColor(renderer, 160, 160, 164, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;
}

bool ShowSeamless() {
    SDL_Window* window = SDL_CreateWindow("bare", 100, 100, 386, 309, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    SDL_ShowWindow(window);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
    return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool seamless = argc > 1 && std::strcmp(argv[1], "seamless") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !(seamless ? ShowSeamless() : ShowScreen())) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    const long long shown = MonotonicNs();
    if (const char* fd = std::getenv("RUVEX_PRESENT_REPORT")) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "present 1 %lld 0\n", shown);
        ssize_t written = write(std::atoi(fd), line, size_t(n));
        (void)written;
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
