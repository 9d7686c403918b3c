/*
 * Passes play and stop requests to the engine's audio device, and does nothing when there is none.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace engine {

void AudioSource::Play() {
    auto* dev = engine().Service<AudioDevice>();
    if (!dev || clip.empty()) return;
    // Only music carries this source as its owner; Stop does not reach a clip played once.
    if (loop)
        dev->PlayMusic(this, clip, true, volume);
    else
        dev->PlayOnce(clip, volume);
}

void AudioSource::Stop() {
    if (auto* dev = engine().Service<AudioDevice>()) dev->StopMusic(this);
}

// The two volumes multiply: 0.5 scaled by 0.5 plays at 0.25.
void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
    auto* dev = engine().Service<AudioDevice>();
    if (dev && !oneShot.empty()) dev->PlayOnce(oneShot, volume * volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
