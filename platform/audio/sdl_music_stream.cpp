/*
 * Streams a sound file piece by piece through a converter. Read takes converted frames and calls
 * Feed when none are available; Feed moves at_ through the file, going back to the start for a
 * looping track.
 */
#include "platform/audio/sdl_music_stream.h"

#include <algorithm>

#include "platform/audio/sdl_sound_converter.h"
#include "platform/audio/sound_file.h"

namespace engine {
namespace {
// A piece read at a time: 4 KiB or a little more, whole frames.
std::size_t PieceBytes(const WavHeader::Format& f) {
    const std::size_t frame = static_cast<std::size_t>(f.FrameBytes());
    // Rounds 4096 up to whole frames: 4-byte frames give 4096, 6-byte frames give 4098.
    return (4096 + frame - 1) / frame * frame;
}
}  // namespace

std::unique_ptr<SdlMusicStream> SdlMusicStream::Create(std::unique_ptr<SoundFile> file, bool loop, int channels, int rate,
                                                       std::string& problem) {
    // Made before the file is moved into the stream, since it needs the file's format.
    auto converter = SdlSoundConverter::Create(file->format(), channels, rate, problem);
    if (!converter) return nullptr;
    return std::unique_ptr<SdlMusicStream>(new SdlMusicStream(std::move(file), std::move(converter), loop));
}

// piece_ is sized through file_ because the parameter is already moved from, so file_ must be
// declared before piece_.
SdlMusicStream::SdlMusicStream(std::unique_ptr<SoundFile> file, std::unique_ptr<SdlSoundConverter> converter, bool loop)
    : file_(std::move(file)), converter_(std::move(converter)), loop_(loop), piece_(PieceBytes(file_->format())) {}

SdlMusicStream::~SdlMusicStream() = default;

void SdlMusicStream::Feed() {
    const std::uint64_t size = file_->format().dataBytes;
    if (at_ >= size) {
        if (!loop_) {
            ended_ = true;
            // Flushing releases what the converter still holds back, so the last frames are heard.
            converter_->Flush();
            return;
        }
        at_ = 0;
    }
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece_.size(), size - at_));
    // A file cut short while it plays, or samples SDL refuses, end the track.
    if (!file_->Read(at_, piece_.data(), n) || !converter_->Put(piece_.data(), n)) {
        ended_ = true;
        converter_->Flush();
        return;
    }
    at_ += n;
}

int SdlMusicStream::Read(std::int16_t* out, int frames) {
    const std::size_t channels = static_cast<std::size_t>(converter_->channels());
    int done = 0;
    while (done < frames) {
        // Available is tested before ended_, so frames flushed at the end are delivered before
        // Read comes up short.
        if (converter_->Available() == 0) {
            if (ended_) break;
            Feed();
            continue;
        }
        const int got = converter_->Get(out + done * channels, frames - done);
        if (got <= 0) break;
        done += got;
    }
    return done;
}

}  // namespace engine
