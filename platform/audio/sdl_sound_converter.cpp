/*
 * Feeds WAV samples through an SDL audio stream and takes 16-bit output frames from it. Put brings
 * the samples into a layout SDL reads and hands them over in small pieces; Get draws floats from
 * the stream and rounds them. Calls run Put, then Available and Get as often as wanted, with Flush
 * after the last Put so the tail comes out. Convert goes through that whole sequence for a clip
 * held in memory, while a streaming caller makes the calls itself.
 */
#include "platform/audio/sdl_sound_converter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
// Names the layout Put hands to SDL, which is not always the file's. Floating-point and 24-bit
// samples are rebuilt by Put as native values, hence the SYS formats; 16-bit and 32-bit PCM go in
// as the file's own bytes, hence LSB. Changing one side without the other would garble the sound.
SDL_AudioFormat SourceFormat(const WavHeader::Format& f) {
    if (f.floating) return AUDIO_F32SYS;
    switch (f.bits) {
        case 8: return AUDIO_U8;
        case 16: return AUDIO_S16LSB;
        case 24: return AUDIO_S32SYS;
        default: return AUDIO_S32LSB;
    }
}

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

std::unique_ptr<SdlSoundConverter> SdlSoundConverter::Create(const WavHeader::Format& from, int channels, int rate,
                                                             std::string& problem) {
    SDL_AudioStream* stream = SDL_NewAudioStream(SourceFormat(from), static_cast<Uint8>(from.channels), static_cast<int>(from.rate),
                                                 AUDIO_F32SYS, static_cast<Uint8>(channels), rate);
    if (!stream) {
        problem = std::string("its samples cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlSoundConverter>(new SdlSoundConverter(stream, from, channels));
}

std::optional<std::vector<std::int16_t>> SdlSoundConverter::Convert(const WavHeader::Format& from, const void* bytes, std::size_t size,
                                                                    int channels, int rate, std::string& problem) {
    auto converter = Create(from, channels, rate, problem);
    if (!converter) return std::nullopt;
    std::vector<std::int16_t> out;
    // Grows `out` by what is available, then trims it to what Get really gave, so a short or
    // failed Get leaves no run of zeros in the clip.
    auto take = [&] {
        const std::size_t had = out.size();
        out.resize(had + static_cast<std::size_t>(converter->Available()) * channels);
        out.resize(had + static_cast<std::size_t>(converter->Get(out.data() + had, converter->Available())) * channels);
    };
    // In pieces, taking what each gives: SDL's stream never holds the whole clip beside our copy.
    const std::size_t piece = static_cast<std::size_t>(from.FrameBytes()) * 16384;
    const auto* in = static_cast<const unsigned char*>(bytes);
    // A piece is a whole number of frames, 65536 bytes for 16-bit stereo (4 * 16384), so no frame
    // is split between two Puts. The format needs a frame size above 0, or `at` would never
    // advance.
    for (std::size_t at = 0; at < size; at += piece) {
        if (!converter->Put(in + at, std::min(piece, size - at))) {
            problem = std::string("its samples cannot be converted: ") + SDL_GetError();
            return std::nullopt;
        }
        take();
    }
    // The resampler holds back the end of the clip until it is flushed, so one more take is needed
    // after this.
    converter->Flush();
    take();
    return out;
}

SdlSoundConverter::~SdlSoundConverter() { SDL_FreeAudioStream(stream_); }

bool SdlSoundConverter::Put(const void* bytes, std::size_t size) {
    const auto* in = static_cast<const unsigned char*>(bytes);
    const bool widen = from_.floating || from_.bits == 24;
    if (widen) {
        const std::size_t width = static_cast<std::size_t>(from_.bits / 8), samples = size / width;
        // Each sample takes 4 bytes here whatever its width in the file: 6 bytes of 24-bit input
        // are 2 samples and become 8 bytes.
        widened_.resize(samples * 4);
        for (std::size_t i = 0; i < samples; ++i) {
            const unsigned char* s = in + i * width;
            if (from_.floating) {
                float v;
                const std::uint32_t raw = Le32(s);
                std::memcpy(&v, &raw, 4);
                // Resampling mixes neighbouring samples, so a single NaN or infinity would spread
                // to those around it.
                if (!std::isfinite(v)) v = 0;
                std::memcpy(&widened_[i * 4], &v, 4);
            } else {
                // The 24 bits as the top of a 32-bit sample.
                const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 | static_cast<std::uint32_t>(s[1]) << 16 |
                                                         static_cast<std::uint32_t>(s[2]) << 24);
                // The sign bit lands at the top: bytes FF FF FF, which are -1 in 24 bits, make
                // 0xFFFFFF00, or -256, the same fraction of full scale.
                std::memcpy(&widened_[i * 4], &v, 4);
            }
        }
        in = widened_.data();
        size = widened_.size();
    }
    // SDL's stream drops what its resampler holds back at the flush once it was given a piece
    // larger than its own staging buffer (a few hundred bytes and up): a tune's last thousand frames.
    // Pieces of at most 512 bytes keep every frame.
    const std::size_t frame = static_cast<std::size_t>(from_.channels) * (widen ? 4 : from_.bits / 8);
    // Rounded down to whole frames: six channels of 16 bits are 12 bytes a frame, so 42 frames or
    // 504 bytes go in at a time. The lower bound of one frame keeps the step above 0.
    const std::size_t piece = std::max<std::size_t>(1, 512 / frame) * frame;
    for (std::size_t at = 0; at < size; at += piece)
        if (SDL_AudioStreamPut(stream_, in + at, static_cast<int>(std::min(piece, size - at))) != 0) return false;
    return true;
}

void SdlSoundConverter::Flush() { SDL_AudioStreamFlush(stream_); }

int SdlSoundConverter::Available() const {
    // SDL counts bytes; dividing by the size of a float frame gives whole frames, at the output's
    // rate and channel count.
    return SDL_AudioStreamAvailable(stream_) / static_cast<int>(sizeof(float) * channels_);
}

int SdlSoundConverter::Get(std::int16_t* out, int frames) {
    const int frameBytes = static_cast<int>(sizeof(float)) * channels_;
    converted_.resize(static_cast<std::size_t>(frames) * channels_);
    const int got = SDL_AudioStreamGet(stream_, converted_.data(), frames * frameBytes);
    // An SDL error (negative) and an empty stream (0) both come back as 0 frames.
    if (got <= 0) return 0;
    // A float of 1.0 scales to 32768, one more than 16 bits hold, so the clamp below makes it
    // 32767 instead of letting it wrap to a negative sample.
    const std::size_t samples = static_cast<std::size_t>(got / frameBytes) * channels_;
    // SDL reads 16-bit samples as x / 32768: the same scale back gives them again exactly.
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(converted_[i] * 32768.0f), -32768L, 32767L));
    return got / frameBytes;
}

}  // namespace engine
