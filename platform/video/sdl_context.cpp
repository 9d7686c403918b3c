/*
 * Starts SDL in stages and remembers in process-wide flags which stages are up. Init brings up
 * events, timers, PNG loading and fonts first, then sound and video if asked, so a later call can
 * add video to a run that began without it. A sound failure does not fail Init. Shutdown clears
 * the flags, after which Init starts from the beginning.
 */
#include "platform/video/sdl_context.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/audio/sdl_mixer_library.h"
#include "platform/core/log.h"

namespace engine {
namespace {
bool g_init = false;
bool g_video = false;
bool g_audio = false;
bool g_audioTried = false;
}  // namespace

bool SdlContext::Init(bool wantVideo, std::string& error, bool wantAudio) {
    if (!g_init) {
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        // IMG_Init returns the formats it has ready, not an error code, so the PNG bit is what
        // gets tested.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            error = std::string("SDL_image could not start: ") + IMG_GetError();
            return false;
        }
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            return false;
        }
        g_init = true;
    }
    if (wantAudio) OpenAudio();
    if (wantVideo && !g_video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        g_video = true;
    }
    return true;
}

bool SdlContext::OpenAudio() {
    if (!g_init || g_audio || g_audioTried) return g_audio;
    // Set before the attempt, so a failure is remembered too; a call made before Init returns
    // earlier and does not use up the one try.
    g_audioTried = true;
    const SdlMixerLibrary* mix = SdlMixerLibrary::Get();
    if (!mix) return false;  // said why
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        g_audio = true;
        mix->AllocateChannels(16);
    } else {
        Log::Debug(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    }
    return g_audio;
}

bool SdlContext::audioAvailable() { return g_audio; }

void SdlContext::Shutdown() {
    if (!g_init) return;
    if (g_audio) SdlMixerLibrary::Get()->CloseAudio();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    g_init = g_video = g_audio = g_audioTried = false;
}

}  // namespace engine
