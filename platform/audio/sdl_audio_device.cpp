#include "platform/audio/sdl_audio_device.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/video/sdl_context.h"

namespace engine {
namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

bool SdlAudioDevice::Start() {
    if (startTried_) return open_;
    startTried_ = true;
    open_ = SdlContext::OpenAudio();
    if (auto w = std::move(waiting_); w && open_) {
        waiting_.reset();
        PlayMusic(w->owner, w->clip, w->loop, w->volume);
    }
    waiting_.reset();
    return open_;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) Mix_HaltChannel(-1);
    FreeMusic();
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
}

void SdlAudioDevice::ReportOnce(const std::string& clip, const std::string& problem) {
    if (reported_.insert(clip).second) Log::Error("content/" + clip + ": " + problem);
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(Content::Path(clip).string().c_str());
    if (!chunk) ReportOnce(clip, std::string("cannot be loaded as a sound: ") + Mix_GetError());
    // A failure is kept too, so a missing clip is not looked for on every play.
    chunks_[clip] = chunk;
    return chunk;
}

void SdlAudioDevice::PlayOnce(const std::string& clip, float volume) {
    if (clip.empty() || !open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // All channels busy: this clip is simply not heard.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::FreeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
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
    if (music_ && clip == musicClip_ && loop && Mix_PlayingMusic()) {
        musicOwner_ = owner;
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    FreeMusic();
    if (clip.empty()) return;
    Mix_Music* music = Mix_LoadMUS(Content::Path(clip).string().c_str());
    if (!music) {
        ReportOnce(clip, std::string("cannot be loaded as music: ") + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        ReportOnce(clip, std::string("cannot be played: ") + Mix_GetError());
        Mix_FreeMusic(music);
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
bool SdlAudioDevice::MusicPlaying() const { return waiting_ || (music_ && Mix_PlayingMusic() != 0); }

std::string SdlAudioDevice::CurrentMusic() const {
    if (waiting_) return waiting_->clip;
    return MusicPlaying() ? musicClip_ : std::string();
}

}  // namespace engine
