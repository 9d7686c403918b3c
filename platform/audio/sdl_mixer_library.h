#pragma once
#include <SDL_mixer.h>

namespace engine {

// SDL_mixer, loaded when the sound device opens rather than when the program starts: the mixer
// and the decoders it links take a few milliseconds to load, which a window's first frame should
// not wait for. Only the functions we use are looked up.
class SdlMixerLibrary {
public:
    // The library, loaded on the first call; null when it cannot be loaded (the game runs silent).
    static const SdlMixerLibrary* Get();

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;

private:
    SdlMixerLibrary() = default;
    bool Load();
    void* handle_ = nullptr;
};

}  // namespace engine
