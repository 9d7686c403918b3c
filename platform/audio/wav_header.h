#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The checks a sound file passes before the mixer is handed it. The mixer trusts a WAV's header:
// a music file with 0 channels divides by zero on the sound thread, a clip at 1 sample a second
// is resampled into gigabytes. Every sound is a PCM or floating-point WAV that stays within these.
class WavHeader {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr std::uint32_t kMinRate = 8000, kMaxRate = 192000;
    // Chunks looked through before the data chunk (a real file has two or three).
    static constexpr int kMaxChunks = 64;

    // Reads `size` bytes at `offset` into `out`; false when the file does not hold them.
    using Reader = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

    // Why the mixer cannot take the WAV of `fileSize` bytes that `read` reads ("it has 0 channels;
    // a sound has 1 to 8"), or empty when it can.
    static std::string Problem(const Reader& read, std::uint64_t fileSize);
    // The same for a whole file's bytes.
    static std::string Problem(std::string_view bytes);
};

}  // namespace engine
