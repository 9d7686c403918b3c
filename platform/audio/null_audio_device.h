#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

// A silent device: it plays nothing and remembers what it was asked to play, for runs without a
// sound device and for tests. Music counts as playing until it is stopped (there is no clock here).
class NullAudioDevice : public AudioDevice {
public:
    struct Shot {
        std::string clip;
        float volume = 1;
    };

    void PlayOnce(const std::string& clip, float volume) override;
    void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) override;
    void StopMusic(const void* owner) override;
    bool MusicPlaying() const override { return !music_.empty(); }
    std::string CurrentMusic() const override { return music_; }

    const std::vector<Shot>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    const void* MusicOwner() const { return owner_; }
    bool MusicLoops() const { return loop_; }
    float MusicVolume() const { return volume_; }

private:
    std::vector<Shot> played_;
    std::string music_;
    const void* owner_ = nullptr;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace engine
