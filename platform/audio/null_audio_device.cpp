#include "platform/audio/null_audio_device.h"

namespace engine {

void NullAudioDevice::PlayOnce(const std::string& clip, float volume) { played_.push_back({clip, volume}); }

void NullAudioDevice::PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) {
    music_ = clip;
    owner_ = owner;
    loop_ = loop;
    volume_ = volume;
}

void NullAudioDevice::StopMusic(const void* owner) {
    // Only the source that started the current music may stop it.
    if (music_.empty() || owner != owner_) return;
    music_.clear();
    owner_ = nullptr;
    loop_ = false;
}

}  // namespace engine
