#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/sdl_mixer_library.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"

namespace engine {
namespace {
// Only called once the device is open, which needed the library.
const SdlMixerLibrary* Mixer() { return SdlMixerLibrary::Get(); }

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
    Mix_Chunk* chunk = Mixer()->LoadWAV_RW(SDL_RWFromFile(Content::Path(clip).string().c_str(), "rb"), 1);
    if (!chunk) ReportOnce(clip, std::string("cannot be loaded as a sound: ") + SDL_GetError());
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
    Mix_Music* music = Mixer()->LoadMUS(Content::Path(clip).string().c_str());
    if (!music) {
        ReportOnce(clip, std::string("cannot be loaded as music: ") + SDL_GetError());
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
