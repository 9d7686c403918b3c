/*
 * Forwards sound requests through a C interface and keeps the current music and its owner here, to
 * answer queries and judge stops.
 */
#include "platform/audio/web_audio_device.h"

extern "C" {
// C linkage keeps these names unmangled, so they can be matched by name.
void puz_play_once(const char* clip, float volume);
void puz_music_play(const char* clip, int loop, float volume);
void puz_music_stop();
}

namespace engine {

void WebAudioDevice::PlayOnce(const std::string& clip, float volume) { puz_play_once(clip.c_str(), volume); }

void WebAudioDevice::PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) {
    music_ = clip;
    owner_ = owner;
    puz_music_play(clip.c_str(), loop ? 1 : 0, volume);
}

void WebAudioDevice::StopMusic(const void* owner) {
    // Only the source that started the current music may stop it.
    if (music_.empty() || owner != owner_) return;
    // With the name cleared, a repeated stop returns early.
    music_.clear();
    owner_ = nullptr;
    puz_music_stop();
}

}  // namespace engine
