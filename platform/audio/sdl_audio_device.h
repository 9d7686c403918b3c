#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL_mixer: clips on free channels, one music track on the music channel.
class SdlAudioDevice : public AudioDevice {
public:
    // The SDL device when SdlContext found an audio device, else a silent NullAudioDevice.
    static std::unique_ptr<AudioDevice> Create();

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlayOnce(const std::string& clip, float volume) override;
    void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) override;
    void StopMusic(const void* owner) override;
    bool MusicPlaying() const override;
    std::string CurrentMusic() const override;

    std::size_t CachedClips() const { return chunks_.size(); }

private:
    Mix_Chunk* Chunk(const std::string& clip);
    void ReportOnce(const std::string& clip, const std::string& problem);
    void FreeMusic();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
    _Mix_Music* music_ = nullptr;
    std::string musicClip_;
    const void* musicOwner_ = nullptr;
};

}  // namespace engine
