#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace engine {

class SdlSoundConverter;
class SoundFile;

// A music track streamed from its file while it plays: the sound thread reads a few kilobytes at a
// time (a piece per output buffer or so) and converts them as it goes, so only a piece of the file
// and what the converter holds are in memory. A looping track goes on from its first sample after
// its last, through the same converter, without a gap; one that does not loop ends after its last.
// Read belongs to the sound thread once the mixer has the track (see AudioMixer).
class SdlMusicStream : public AudioMixer::Music {
public:
    // The track of `file` for an output of `channels` at `rate`; null with `problem` set.
    static std::unique_ptr<SdlMusicStream> Create(std::unique_ptr<SoundFile> file, bool loop, int channels, int rate,
                                                  std::string& problem);
    ~SdlMusicStream() override;

    int Read(std::int16_t* out, int frames) override;

private:
    SdlMusicStream(std::unique_ptr<SoundFile> file, std::unique_ptr<SdlSoundConverter> converter, bool loop);
    // Puts the next piece of the file into the converter.
    void Feed();

    std::unique_ptr<SoundFile> file_;
    std::unique_ptr<SdlSoundConverter> converter_;
    bool loop_;
    bool ended_ = false;  // the file has nothing more to give
    std::uint64_t at_ = 0;  // the next byte of the samples
    std::vector<unsigned char> piece_;
};

}  // namespace engine
