/*
 * Walks a WAV's chunks from byte 12 up to the data chunk, checking the format chunk on the way and
 * returning the first problem met. The overloads of Problem all end in the one that fills a
 * Format, and bytes come through a Reader, so a file and a block of memory pass the same checks.
 * The Format is written only once everything has passed; on a problem it stays as the caller gave
 * it.
 */
#include "platform/audio/wav_header.h"

#include <cstring>

namespace engine {
namespace {

// Reads a little-endian number of up to 4 bytes, highest byte first: 44 AC 00 00 gives 0xAC44, or
// 44100.
std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// The samples' format of a format chunk of `size` bytes (0 when it cannot say).
std::uint32_t Tag(const unsigned char* fmt, std::uint32_t size) {
    const std::uint32_t tag = Le(fmt, 2);
    // An extensible header names its real format in the first two bytes of its sub-format.
    if (tag == kExtensible) return size >= 40 ? Le(fmt + 24, 2) : 0;
    return tag;
}

// The format chunk's fields that decide whether the mixer can play the samples.
std::string FormatProblem(const unsigned char* fmt, std::uint32_t size) {
    const std::uint32_t tag = Tag(fmt, size);
    // These offsets all lie within the first 16 bytes, which the caller makes sure the chunk has.
    const std::uint32_t channels = Le(fmt + 2, 2), rate = Le(fmt + 4, 4), frame = Le(fmt + 12, 2), bits = Le(fmt + 14, 2);
    if (tag != kPcm && tag != kFloat)
        return "it holds samples of format " + std::to_string(tag) + "; a sound is PCM or floating point";
    if (channels < 1 || channels > WavHeader::kMaxChannels)
        return "it has " + std::to_string(channels) + " channels; a sound has 1 to " + std::to_string(WavHeader::kMaxChannels);
    if (rate < WavHeader::kMinRate || rate > WavHeader::kMaxRate)
        return "it plays " + std::to_string(rate) + " samples a second; a sound plays " + std::to_string(WavHeader::kMinRate) +
               " to " + std::to_string(WavHeader::kMaxRate);
    const bool bitsOk = tag == kPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : bits == 32;
    if (!bitsOk)
        return "its samples are " + std::to_string(bits) + " bits; a sound's are 8, 16, 24 or 32 (32 in floating point)";
    // Channels and bits are already bounded here, so the product is small and at least 8 bits. A
    // frame that passes is therefore at least 1 byte, which the remainder taken by it in Problem
    // relies on.
    if (frame != channels * bits / 8)
        return "its frames are " + std::to_string(frame) + " bytes, where " + std::to_string(channels) + " channels of " +
               std::to_string(bits) + " bits make " + std::to_string(channels * bits / 8);
    return {};
}

}  // namespace

std::string WavHeader::Problem(const Reader& read, std::uint64_t fileSize) {
    Format unused;
    return Problem(read, fileSize, unused);
}

std::string WavHeader::Problem(const Reader& read, std::uint64_t fileSize, Format& format) {
    unsigned char riff[12];
    if (!read(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return "it is not a WAV sound";
    unsigned char fmt[40];
    std::uint32_t frame = 0, fmtSize = 0;
    bool haveFormat = false;
    std::uint64_t at = sizeof riff;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        unsigned char head[8];
        // Running off the end of the file ends the walk here, also when an earlier chunk claimed
        // more bytes than there are.
        if (at + 8 > fileSize || !read(at, head, sizeof head)) return "it has no data chunk";
        const std::uint32_t size = Le(head + 4, 4);
        // Cannot go below 0, since the check above showed that the 8-byte chunk head fits in the
        // file.
        const std::uint64_t after = fileSize - (at + 8);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16 || size > after) return "its format chunk is cut short";
            // A chunk may be as short as 16 bytes, so the rest of the buffer is given a known
            // value.
            std::memset(fmt, 0, sizeof fmt);
            if (!read(at + 8, fmt, size < sizeof fmt ? size : sizeof fmt)) return "its format chunk is cut short";
            if (std::string problem = FormatProblem(fmt, size); !problem.empty()) return problem;
            frame = Le(fmt + 12, 2);
            fmtSize = size;
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return "its data comes before its format";
            if (size > after)
                return "its data chunk says " + std::to_string(size) + " bytes, but the file holds " + std::to_string(after) +
                       " after it";
            // Catches an empty data chunk as well as one shorter than a single frame.
            if (size < frame) return "it holds no samples";
            format.floating = Tag(fmt, fmtSize) == kFloat;
            format.channels = static_cast<int>(Le(fmt + 2, 2));
            format.rate = Le(fmt + 4, 4);
            format.bits = static_cast<int>(Le(fmt + 14, 2));
            format.dataOffset = at + 8;
            // With 4-byte frames, a chunk of 1003 bytes counts as 1000.
            format.dataBytes = size - size % frame;
            return {};
        }
        // Chunks start on even offsets, so an odd size has a padding byte after it: size 5 moves
        // on by 8 + 5 + 1 = 14. The sum is made in 64 bits because a size near 4 GiB would wrap in
        // 32.
        at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }
    return "it has more than " + std::to_string(kMaxChunks) + " chunks before its data";
}

std::string WavHeader::Problem(std::string_view bytes) {
    return Problem(
        [bytes](std::uint64_t offset, void* out, std::size_t size) {
            if (offset > bytes.size() || size > bytes.size() - offset) return false;
            std::memcpy(out, bytes.data() + offset, size);
            return true;
        },
        bytes.size());
}

}  // namespace engine
