#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/sdl_mixer_library.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/audio/wav_header.h"

namespace engine {
namespace {
// Only called once the device is open, which needed the library.
const SdlMixerLibrary* Mixer() { return SdlMixerLibrary::Get(); }

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A sound file of the content as a stream for the mixer (which closes it), once it is known to be a
// regular file with a header the mixer can take; null with `problem` set otherwise.
SDL_RWops* OpenSound(const std::string& clip, std::string& problem) {
    const int fd = RegularFile::OpenForReading(Content::Path(clip), problem);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    problem = WavHeader::Problem(
        [fd](std::uint64_t offset, void* out, std::size_t size) {
            return ::pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
        },
        static_cast<std::uint64_t>(st.st_size));
    FILE* file = problem.empty() ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        if (problem.empty()) problem = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) {
        problem = SDL_GetError();
        std::fclose(file);
    }
    return rw;
}
}  // namespace

bool SdlAudioDevice::Start() {
    if (startTried_) return open_;
    startTried_ = true;
    open_ = SdlAudioOutput::Open();
    if (auto w = std::move(waiting_); w && open_) {
        waiting_.reset();
        PlayMusic(w->owner, w->clip, w->loop, w->volume);
    }
    waiting_.reset();
    return open_;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) Mixer()->HaltChannel(-1);
    FreeMusic();
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mixer()->FreeChunk(chunk);
}

void SdlAudioDevice::ReportOnce(const std::string& clip, const std::string& problem) {
    if (reported_.insert(clip).second) ContentFaults::Report("content/" + clip + ": " + problem);
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    std::string problem;
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* rw = OpenSound(clip, problem)) {
        chunk = Mixer()->LoadWAV_RW(rw, 1);
        if (!chunk) problem = SDL_GetError();
    }
    if (!chunk) ReportOnce(clip, "cannot be loaded as a sound: " + problem);
    // A failure is kept too, so a missing clip is not looked for on every play.
    chunks_[clip] = chunk;
    return chunk;
}

void SdlAudioDevice::PlayOnce(const std::string& clip, float volume) {
    if (clip.empty() || !open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mixer()->PlayChannelTimed(-1, chunk, 0, -1);
    // All channels busy: this clip is simply not heard.
    if (channel >= 0) Mixer()->Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::FreeMusic() {
    if (music_) {
        Mixer()->HaltMusic();
        Mixer()->FreeMusic(music_);
    }
    music_ = nullptr;
    musicClip_.clear();
    musicOwner_ = nullptr;
}

void SdlAudioDevice::PlayMusic(const void* owner, const std::string& clip, bool loop, float volume) {
    if (!open_) {
        if (startTried_) return;  // no device: silent
        waiting_.reset();
        if (!clip.empty()) waiting_ = Waiting{owner, clip, loop, volume};
        return;
    }
    // The same looping tune asked for again (a new screen with the same music) keeps playing, under its new owner.
    if (music_ && clip == musicClip_ && loop && Mixer()->PlayingMusic()) {
        musicOwner_ = owner;
        Mixer()->VolumeMusic(MixVolume(volume));
        return;
    }
    FreeMusic();
    if (clip.empty()) return;
    std::string problem;
    Mix_Music* music = nullptr;
    // The music streams from the file while it plays; the mixer closes it with the music.
    if (SDL_RWops* rw = OpenSound(clip, problem)) {
        music = Mixer()->LoadMUS_RW(rw, 1);
        if (!music) problem = SDL_GetError();
    }
    if (!music) {
        ReportOnce(clip, "cannot be loaded as music: " + problem);
        return;
    }
    Mixer()->VolumeMusic(MixVolume(volume));
    if (Mixer()->PlayMusic(music, loop ? -1 : 1) != 0) {
        ReportOnce(clip, std::string("cannot be played: ") + SDL_GetError());
        Mixer()->FreeMusic(music);
        return;
    }
    music_ = music;
    musicClip_ = clip;
    musicOwner_ = owner;
}

void SdlAudioDevice::StopMusic(const void* owner) {
    if (waiting_ && waiting_->owner == owner) waiting_.reset();
    if (music_ && owner == musicOwner_) FreeMusic();
}

// Music waiting for the device counts as playing: it begins as soon as the device is open.
bool SdlAudioDevice::MusicPlaying() const { return waiting_ || (music_ && Mixer()->PlayingMusic() != 0); }

std::string SdlAudioDevice::CurrentMusic() const {
    if (waiting_) return waiting_->clip;
    return MusicPlaying() ? musicClip_ : std::string();
}

}  // namespace engine
