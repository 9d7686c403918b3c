#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The checks a sound file passes before its samples are read. Decoding trusts what a WAV's header
// says: a file with 0 channels has frames of 0 bytes to divide its data by, a clip at 1 sample a
// second is resampled into gigabytes. Every sound is a PCM or floating-point WAV that stays within these.
class WavHeader {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr std::uint32_t kMinRate = 8000, kMaxRate = 192000;
    // Chunks looked through before the data chunk (a real file has two or three).
    static constexpr int kMaxChunks = 64;

    // Reads `size` bytes at `offset` into `out`; false when the file does not hold them.
    using Reader = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

    // What a file that passes holds: its samples' layout and where they are in the file.
    struct Format {
        bool floating = false;  // 32-bit floating point; otherwise PCM (8 bits unsigned, 16 to 32 signed)
        int channels = 0;
        std::uint32_t rate = 0;
        int bits = 0;
        std::uint64_t dataOffset = 0;
        std::uint64_t dataBytes = 0;  // whole frames only: a torn last frame is left out
        int FrameBytes() const { return channels * bits / 8; }
    };

    // Why the mixer cannot take the WAV of `fileSize` bytes that `read` reads ("it has 0 channels;
    // a sound has 1 to 8"), or empty when it can.
    static std::string Problem(const Reader& read, std::uint64_t fileSize);
    // The same, filling `format` when the file passes.
    static std::string Problem(const Reader& read, std::uint64_t fileSize, Format& format);
    // The same for a whole file's bytes.
    static std::string Problem(std::string_view bytes);
};

}  // namespace engine
