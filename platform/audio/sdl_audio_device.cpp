#include "platform/audio/sdl_audio_device.h"

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/sdl_music_stream.h"
#include "platform/audio/sdl_sound_converter.h"
#include "platform/audio/sound_file.h"
#include "platform/core/content_faults.h"

namespace engine {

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

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    // The clips' samples go with this device: no voice may still be reading them.
    SdlAudioOutput::WithMixer([](AudioMixer& m) { m.StopClips(); });
    FreeMusic();
}

void SdlAudioDevice::ReportOnce(const std::string& clip, const std::string& problem) {
    if (reported_.insert(clip).second) ContentFaults::Report("content/" + clip + ": " + problem);
}

const SdlAudioDevice::Samples* SdlAudioDevice::Clip(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second.get();
    std::string problem;
    std::optional<Samples> samples;
    if (auto file = SoundFile::Open(clip, problem)) {
        const WavHeader::Format& format = file->format();
        std::string bytes(format.dataBytes, '\0');
        if (!file->Read(0, bytes.data(), bytes.size())) problem = "its samples cannot be read";
        else samples = SdlSoundConverter::Convert(format, bytes.data(), bytes.size(), SdlAudioOutput::Channels(), SdlAudioOutput::Rate(), problem);
    }
    if (!samples) ReportOnce(clip, "cannot be loaded as a sound: " + problem);
    // A failure is kept too, so a missing clip is not looked for on every play.
    auto& kept = clips_[clip];
    if (samples) kept = std::make_unique<const Samples>(std::move(*samples));
    return kept.get();
}

void SdlAudioDevice::PlayOnce(const std::string& clip, float volume) {
    if (clip.empty() || !open_) return;
    const Samples* samples = Clip(clip);
    // All voices busy: this clip is simply not heard.
    if (samples) SdlAudioOutput::WithMixer([&](AudioMixer& m) { m.Play(samples, volume); });
}

void SdlAudioDevice::FreeMusic() {
    if (music_) SdlAudioOutput::WithMixer([this](AudioMixer& m) {
        if (m.music() == music_.get()) m.SetMusic(nullptr, 0);
    });
    music_.reset();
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
    if (music_ && clip == musicClip_ && loop && MusicPlaying()) {
        musicOwner_ = owner;
        SdlAudioOutput::WithMixer([volume](AudioMixer& m) { m.SetMusicVolume(volume); });
        return;
    }
    FreeMusic();
    if (clip.empty()) return;
    std::string problem;
    std::unique_ptr<SdlMusicStream> music;
    if (auto file = SoundFile::Open(clip, problem))
        music = SdlMusicStream::Create(std::move(file), loop, SdlAudioOutput::Channels(), SdlAudioOutput::Rate(), problem);
    if (!music) {
        ReportOnce(clip, "cannot be loaded as music: " + problem);
        return;
    }
    SdlMusicStream* playing = music.get();
    if (!SdlAudioOutput::WithMixer([&](AudioMixer& m) { m.SetMusic(playing, volume); })) return;
    music_ = std::move(music);
    musicClip_ = clip;
    musicOwner_ = owner;
}

void SdlAudioDevice::StopMusic(const void* owner) {
    if (waiting_ && waiting_->owner == owner) waiting_.reset();
    if (music_ && owner == musicOwner_) FreeMusic();
}

// Music waiting for the device counts as playing: it begins as soon as the device is open. A track
// that came to its end (or that another device's music replaced) is no longer in the mixer.
bool SdlAudioDevice::MusicPlaying() const {
    if (waiting_) return true;
    bool playing = false;
    if (music_) SdlAudioOutput::WithMixer([&](AudioMixer& m) { playing = m.music() == music_.get(); });
    return playing;
}

std::string SdlAudioDevice::CurrentMusic() const {
    if (waiting_) return waiting_->clip;
    return MusicPlaying() ? musicClip_ : std::string();
}

}  // namespace engine
