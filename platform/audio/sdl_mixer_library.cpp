/*
 * Loads the mixer library by its platform's file name and fills the function pointers by symbol
 * name. Get runs Load once and hands out the object only if every lookup succeeded.
 */
#include "platform/audio/sdl_mixer_library.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {
#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// F is deduced from the member passed in, so each symbol is cast to the type its pointer declares.
template <typename F>
bool Find(void* handle, F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return f != nullptr;
}
}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get() {
    // The static's initializer runs on the first call only, so a failed load is remembered as null
    // and not tried again.
    static SdlMixerLibrary* library = [] {
        static SdlMixerLibrary l;
        return l.Load() ? &l : nullptr;
    }();
    return library;
}

bool SdlMixerLibrary::Load() {
    handle_ = SDL_LoadObject(kLibrary);
    if (!handle_) {
        Log::Debug(std::string("no sound library, the game runs silent: ") + SDL_GetError());
        return false;
    }
    // The chain stops at the first missing function, so the SDL error logged below belongs to that
    // one.
    const bool all = Find(handle_, OpenAudio, "Mix_OpenAudio") && Find(handle_, CloseAudio, "Mix_CloseAudio") &&
                     Find(handle_, AllocateChannels, "Mix_AllocateChannels") &&
                     Find(handle_, LoadWAV_RW, "Mix_LoadWAV_RW") && Find(handle_, FreeChunk, "Mix_FreeChunk") &&
                     Find(handle_, PlayChannelTimed, "Mix_PlayChannelTimed") && Find(handle_, Volume, "Mix_Volume") &&
                     Find(handle_, HaltChannel, "Mix_HaltChannel") && Find(handle_, LoadMUS_RW, "Mix_LoadMUS_RW") &&
                     Find(handle_, FreeMusic, "Mix_FreeMusic") && Find(handle_, PlayMusic, "Mix_PlayMusic") &&
                     Find(handle_, HaltMusic, "Mix_HaltMusic") && Find(handle_, VolumeMusic, "Mix_VolumeMusic") &&
                     Find(handle_, PlayingMusic, "Mix_PlayingMusic");
    if (!all) {
        Log::Debug(std::string("the sound library lacks a function, the game runs silent: ") + SDL_GetError());
        // Pointers found before the failure no longer lead to loaded code, but Get returns null
        // and does not hand them out.
        SDL_UnloadObject(handle_);
        handle_ = nullptr;
    }
    return all;
}

}  // namespace engine
