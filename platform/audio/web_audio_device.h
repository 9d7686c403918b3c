#pragma once
#include <string>

#include "platform/audio/audio_device.h"

namespace engine {

// Sound through Web Audio: clips decoded before the first frame and played from memory; the music
// fetched when first asked for and looped there. Browsers keep sound off until the first touch or
// key, and a clip asked for before that is not played. Music counts as playing from the moment it
// is asked for until it is stopped, as on the other devices.
class WebAudioDevice : public AudioDevice {
public:
    void PlayOnce(const std::string& clip, float volume) override;
    void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) override;
    void StopMusic(const void* owner) override;
    bool MusicPlaying() const override { return !music_.empty(); }
    std::string CurrentMusic() const override { return music_; }

private:
    std::string music_;
    const void* owner_ = nullptr;
};

}  // namespace engine
