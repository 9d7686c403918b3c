#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

namespace engine {
namespace {
bool g_tried = false;
SDL_AudioDeviceID g_device = 0;
SDL_AudioSpec g_spec{};
// Written only while the sound thread is held off (before it is let run, and after the device closed).
// Not a static object: one freed at exit would be freed under a sound thread that still runs when
// the program ends without Close.
AudioMixer* g_mixer = nullptr;

void Fill(void*, Uint8* stream, int len) {
    const int frames = len / static_cast<int>(sizeof(std::int16_t) * g_mixer->channels());
    g_mixer->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}
}  // namespace

bool SdlAudioOutput::Open() {
    if (g_device || g_tried) return g_device != 0;
    g_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    // The sample format is kept (SDL converts for a device that plays another); the rest is what the device plays.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &g_spec,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!g_device) {
        Log::Debug(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device opens paused: the mixer is in place before its first buffer.
    SDL_LockAudioDevice(g_device);
    g_mixer = new AudioMixer(g_spec.channels, g_spec.samples);
    SDL_UnlockAudioDevice(g_device);
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

bool SdlAudioOutput::IsOpen() { return g_device != 0; }

void SdlAudioOutput::Close() {
    if (g_device) {
        // Waits for the sound thread to finish; nothing calls the mixer after.
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
        delete g_mixer;
        g_mixer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_tried = false;
}

int SdlAudioOutput::Channels() { return g_spec.channels; }
int SdlAudioOutput::Rate() { return g_spec.freq; }

bool SdlAudioOutput::WithMixer(const std::function<void(AudioMixer&)>& change) {
    if (!g_device) return false;
    SDL_LockAudioDevice(g_device);
    change(*g_mixer);
    SDL_UnlockAudioDevice(g_device);
    return true;
}

}  // namespace engine
