#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {

// Plays sound clips through the engine's audio device. A looping source plays its clip as the music
// track; it stops the music when it is switched off or destroyed, unless another source took over.
class AudioSource : public Component {
public:
    std::string clip;  // content path, e.g. "audio/music_loop.wav"
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
