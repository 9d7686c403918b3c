/*
 * Records the game's latest music request whether or not music is switched on, and passes requests
 * on only while it is, so SetMusic can stop or start that track later.
 */
#include "platform/audio/switched_audio_device.h"

namespace engine {

SwitchedAudioDevice::SwitchedAudioDevice(std::unique_ptr<AudioDevice> inner) : inner_(std::move(inner)) {}

void SwitchedAudioDevice::SetMusic(bool on) {
    if (on == music_) return;
    music_ = on;
    if (track_.clip.empty()) return;
    if (on)
        inner_->PlayMusic(track_.owner, track_.clip, track_.loop, track_.volume);
    else
        inner_->StopMusic(track_.owner);
}

void SwitchedAudioDevice::PlayOnce(const std::string& clip, float volume) {
    if (sound_) inner_->PlayOnce(clip, volume);
}

void SwitchedAudioDevice::PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) {
    track_ = {owner, clip, loop, volume};
    if (music_) inner_->PlayMusic(owner, clip, loop, volume);
}

void SwitchedAudioDevice::StopMusic(const void* owner) {
    // A late stop from an earlier owner must not end the track another owner has since started.
    if (owner != track_.owner) return;
    track_ = {};
    if (music_) inner_->StopMusic(owner);
}

}  // namespace engine
