#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL_mixer: clips on free channels, one music track on the music channel.
// The sound device opens at Start, after the window's first frame: until then clips are not
// heard and the music asked for waits to begin at Start. Without a device it stays silent.
class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Create() { return std::make_unique<SdlAudioDevice>(); }
    // Opens the sound device (once) and starts the music waiting for it; false when there is no device.
    bool Start() override;
    bool started() const { return open_; }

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
    bool open_ = false;
    bool startTried_ = false;
    // The music asked for before Start.
    struct Waiting {
        const void* owner = nullptr;
        std::string clip;
        bool loop = false;
        float volume = 1;
    };
    std::optional<Waiting> waiting_;
};

}  // namespace engine
