#include "platform/video/sdl_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
namespace {
bool g_init = false;
bool g_video = false;
}  // namespace

bool SdlContext::Init(bool wantVideo, std::string& error) {
    if (!g_init) {
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        // SDL finds out what the processor can do the first time anything asks, with no lock: a
        // second thread asking meanwhile can find it can do nothing, and then SDL's sample
        // converters are left unset and a tune fails to load. Asked here, while this is the only
        // thread.
        SDL_HasSSE2();
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            return false;
        }
        g_init = true;
    }
    if (wantVideo && !g_video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        g_video = true;
    }
    return true;
}

void SdlContext::Shutdown() {
    if (!g_init) return;
    TTF_Quit();
    SDL_Quit();
    g_init = g_video = false;
}

}  // namespace engine
