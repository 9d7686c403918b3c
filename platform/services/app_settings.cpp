/*
 * Keeps four on/off switches in memory, backed by a store. The constructor fills them from the
 * store, with a default for a key that is absent or unusable; after that, Get answers from memory
 * alone. Set changes memory, then the store, then the attached audio device, and Attach brings a
 * new device up to date. ReducedMotion and Outcome find the instance through the engine; without
 * one they answer false or do nothing.
 */
#include "platform/services/app_settings.h"

#include "platform/audio/switched_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"

namespace engine {

AppSettings::AppSettings() : AppSettings(std::make_unique<MemoryStore>(), "the settings", {}) {}

AppSettings::AppSettings(std::unique_ptr<Store> store, std::string name, Platform platform)
    : store_(std::move(store)), name_(std::move(name)), platform_(std::move(platform)) {
    values_[Index(Switch::Sound)] = Read(Switch::Sound, true);
    values_[Index(Switch::Music)] = Read(Switch::Music, true);
    // A stored choice wins over the system: with 0 stored this is false even where the system
    // prefers reduced motion.
    values_[Index(Switch::ReducedMotion)] = Read(Switch::ReducedMotion, platform_.prefersReducedMotion);
    values_[Index(Switch::Vibration)] = Read(Switch::Vibration, true);
}

AppSettings::~AppSettings() = default;

const char* AppSettings::Key(Switch s) {
    switch (s) {
        case Switch::Sound: return "sound";
        case Switch::Music: return "music";
        case Switch::ReducedMotion: return "reduced_motion";
        case Switch::Vibration: return "vibration";
    }
    return "";
}

bool AppSettings::Read(Switch s, bool fallback) const {
    const std::string key = Key(s);
    if (!store_->HasKey(key)) return fallback;
    // A key always holds an integer here; anything else was not written by this program.
    const int value = store_->GetInt(key, -1);
    // A stored 7 is neither 0 nor 1, nor is the -1 fallback: either is logged and the default
    // used, with the store left unchanged.
    if (value == 0 || value == 1) return value == 1;
    Log::Error(name_ + ": key \"" + key + "\": expected 0 or 1; using the default (" + (fallback ? "on" : "off") + ")");
    return fallback;
}

void AppSettings::Set(Switch s, bool on) {
    values_[Index(s)] = on;
    store_->SetInt(Key(s), on ? 1 : 0);
    ApplyToAudio();
}

void AppSettings::PulseOutcome() const {
    if (Get(Switch::Vibration) && platform_.vibrate) platform_.vibrate(kPulseMilliseconds);
}

void AppSettings::Attach(SwitchedAudioDevice* audio) {
    audio_ = audio;
    ApplyToAudio();
}

void AppSettings::Detach(SwitchedAudioDevice* audio) {
    // A device detached after its successor was attached must not disconnect that successor.
    if (audio_ == audio) audio_ = nullptr;
}

void AppSettings::ApplyToAudio() const {
    if (!audio_) return;
    audio_->SetSound(Get(Switch::Sound));
    audio_->SetMusic(Get(Switch::Music));
}

AppSettings* AppSettings::Of(const Engine* e) { return e ? e->Service<AppSettings>() : nullptr; }

bool AppSettings::ReducedMotion() {
    const AppSettings* s = Of(Engine::Current());
    return s && s->Get(Switch::ReducedMotion);
}

void AppSettings::Outcome(const Engine& e) {
    if (const AppSettings* s = Of(&e)) s->PulseOutcome();
}

}  // namespace engine
