#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace engine {

// The player's sound and music switches in front of a game's sound device. With sound off, clips
// are dropped; with music off, the music track is kept in mind but not heard, and switching music
// back on starts the track that would be playing now. While music is off the game still sees the
// track it asked for (MusicPlaying, CurrentMusic), so its own logic never depends on the switch.
class SwitchedAudioDevice : public AudioDevice {
public:
    explicit SwitchedAudioDevice(std::unique_ptr<AudioDevice> inner);

    void SetSound(bool on) { sound_ = on; }
    void SetMusic(bool on);
    bool sound() const { return sound_; }
    bool music() const { return music_; }
    AudioDevice& inner() { return *inner_; }

    bool Start() override { return inner_->Start(); }
    void PlayOnce(const std::string& clip, float volume) override;
    void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) override;
    void StopMusic(const void* owner) override;
    bool MusicPlaying() const override { return music_ ? inner_->MusicPlaying() : !track_.clip.empty(); }
    std::string CurrentMusic() const override { return music_ ? inner_->CurrentMusic() : track_.clip; }

private:
    struct Track {
        const void* owner = nullptr;
        std::string clip;
        bool loop = false;
        float volume = 1;
    };

    std::unique_ptr<AudioDevice> inner_;
    Track track_;  // what the game asked to play; empty clip: no music
    bool sound_ = true;
    bool music_ = true;
};

}  // namespace engine
