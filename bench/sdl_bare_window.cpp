// The start-up benchmark's yardstick: the least an SDL program can do to show a window. It opens a
// 540 x 960 window, fills its surface (no GL, no renderer) with two flat colours side by side, shows
// it, and then waits for events until it is closed, like a game with nothing to animate.
#include <SDL.h>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("no display: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        SDL_Log("cannot open a window: %s", SDL_GetError());
        return 1;
    }
    bool dirty = true;
    for (;;) {
        if (dirty) {
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            if (!surface) break;
            // Two halves, so the benchmark's "not one flat colour" test sees the first shown frame.
            SDL_Rect left{0, 0, surface->w / 2, surface->h}, right{surface->w / 2, 0, surface->w - surface->w / 2, surface->h};
            SDL_FillRect(surface, &left, SDL_MapRGB(surface->format, 40, 90, 160));
            SDL_FillRect(surface, &right, SDL_MapRGB(surface->format, 230, 200, 60));
            SDL_UpdateWindowSurface(window);
            dirty = false;
        }
        SDL_Event e;
        if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            dirty = true;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
