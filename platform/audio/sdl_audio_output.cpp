#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <string>

#include "platform/audio/sdl_mixer_library.h"
#include "platform/core/log.h"

namespace engine {
namespace {
bool g_open = false;
bool g_tried = false;
}  // namespace

bool SdlAudioOutput::Open() {
    if (g_open || g_tried) return g_open;
    g_tried = true;
    const SdlMixerLibrary* mix = SdlMixerLibrary::Get();
    if (!mix) return false;  // said why
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return false;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Debug(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(16);
    g_open = true;
    return true;
}

bool SdlAudioOutput::IsOpen() { return g_open; }

void SdlAudioOutput::Close() {
    if (g_open) {
        SdlMixerLibrary::Get()->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_open = g_tried = false;
}

}  // namespace engine
