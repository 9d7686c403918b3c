#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class SdlMusicStream;

// Sound through the process's output (SdlAudioOutput) and its mixer: clips, read whole and
// converted once to the output's samples, on free voices of 16; one music track streamed from its
// file. The sound device opens at Start, after the window's first frame: until then clips are not
// heard and the music asked for waits to begin at Start. Without a device it stays silent.
//
// The mixer borrows what this device owns: the clips' samples, kept here until the device goes, and
// the music, taken out of the mixer (inside its lock) before it is freed.
class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Create() { return std::make_unique<SdlAudioDevice>(); }
    // Opens the sound device (once) and starts the music waiting for it; false when there is no device.
    bool Start() override;
    bool started() const { return open_; }

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlayOnce(const std::string& clip, float volume) override;
    void PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) override;
    void StopMusic(const void* owner) override;
    bool MusicPlaying() const override;
    std::string CurrentMusic() const override;

    std::size_t CachedClips() const { return clips_.size(); }

private:
    using Samples = std::vector<std::int16_t>;
    const Samples* Clip(const std::string& clip);
    void ReportOnce(const std::string& clip, const std::string& problem);
    void FreeMusic();

    // Null for a clip that could not be loaded.
    std::unordered_map<std::string, std::unique_ptr<const Samples>> clips_;
    std::set<std::string> reported_;
    std::unique_ptr<SdlMusicStream> music_;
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
