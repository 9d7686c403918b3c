#pragma once
#include <string>

namespace engine {

// Where sounds go. Clips and music are content paths such as "audio/coin.wav".
// One music track plays at a time; it belongs to the source that started it, so a source that
// is going away stops the music only if the music is still its own.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the sound output; the application loop calls it once the first frame is shown, so that
    // waiting for a sound device never delays the picture. False when there is none (silent).
    virtual bool Start() { return true; }
    virtual void PlayOnce(const std::string& clip, float volume) = 0;
    virtual void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) = 0;
    virtual void StopMusic(const void* owner) = 0;
    virtual bool MusicPlaying() const = 0;
    virtual std::string CurrentMusic() const = 0;
};

}  // namespace engine
