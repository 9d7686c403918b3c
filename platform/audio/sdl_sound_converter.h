#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/wav_header.h"

struct _SDL_AudioStream;

namespace engine {

// Turns a WAV's samples into the output's: 16-bit, `channels` a frame, `rate` frames a second,
// through SDL's audio stream (in floating point, made 16-bit here on the scale SDL reads 16 bits
// with, so 16-bit samples that need no resampling come out as they went in), which keeps its resampler's state between pieces so a track put in a
// piece at a time (and looped back to its start) joins without a seam. 24-bit samples, which SDL has
// no format for, are widened to 32 bits first, and floating-point samples that are not numbers are
// made silence.
class SdlSoundConverter {
public:
    // A converter from `from`; null with `problem` set when SDL cannot make one.
    static std::unique_ptr<SdlSoundConverter> Create(const WavHeader::Format& from, int channels, int rate, std::string& problem);
    // A whole clip's samples (`bytes` of the format `from`) in the output's layout; nullopt with
    // `problem` set when they cannot be converted.
    static std::optional<std::vector<std::int16_t>> Convert(const WavHeader::Format& from, const void* bytes, std::size_t size,
                                                            int channels, int rate, std::string& problem);
    ~SdlSoundConverter();
    SdlSoundConverter(const SdlSoundConverter&) = delete;
    SdlSoundConverter& operator=(const SdlSoundConverter&) = delete;

    // Adds `size` bytes of samples in the WAV's format (whole frames); false when SDL refuses them.
    bool Put(const void* bytes, std::size_t size);
    // There are no more: what the resampler still holds becomes available.
    void Flush();
    int channels() const { return channels_; }
    // Output frames ready to be taken.
    int Available() const;
    // Takes up to `frames` frames into `out`; the number taken.
    int Get(std::int16_t* out, int frames);

private:
    SdlSoundConverter(_SDL_AudioStream* stream, const WavHeader::Format& from, int channels)
        : stream_(stream), from_(from), channels_(channels) {}
    _SDL_AudioStream* stream_;
    WavHeader::Format from_;
    int channels_;
    std::vector<unsigned char> widened_;  // 24-bit and floating-point samples as SDL takes them
    std::vector<float> converted_;        // what SDL gives, before it is made 16-bit
};

}  // namespace engine
