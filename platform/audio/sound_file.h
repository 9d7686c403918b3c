#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/wav_header.h"

namespace engine {

// A sound of the content opened for reading its samples: a regular file whose WAV header passed
// WavHeader's checks. Reads go by offset (no shared file position), so a music track can be read a
// piece at a time on the sound thread while nothing else touches the file.
class SoundFile {
public:
    // The content file `clip` ("audio/coin.wav"); null with `problem` set when it cannot be opened
    // or its header is refused.
    static std::unique_ptr<SoundFile> Open(const std::string& clip, std::string& problem);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const WavHeader::Format& format() const { return format_; }
    // Reads `size` bytes of the samples from `offset` within them; false when the file no longer holds them.
    bool Read(std::uint64_t offset, void* out, std::size_t size) const;

private:
    SoundFile(int fd, const WavHeader::Format& format) : fd_(fd), format_(format) {}
    int fd_ = -1;
    WavHeader::Format format_;
};

}  // namespace engine
