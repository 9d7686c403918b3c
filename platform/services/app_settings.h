#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace engine {

class Engine;
class SwitchedAudioDevice;

// The player's settings, which belong to the application rather than to a game: sound effects,
// music, reduced motion and vibration. They live in a store of their own (settings.db in the data
// directory; on the web the keys "settings.sound" and so on), are read when the application starts
// and written at once when a switch changes. Every game reaches them as an engine service; the
// audio layer's switches follow them, and decorative animations ask ReducedMotion().
class AppSettings {
public:
    enum class Switch { Sound, Music, ReducedMotion, Vibration };
    static constexpr std::array<Switch, 4> kAll{Switch::Sound, Switch::Music, Switch::ReducedMotion, Switch::Vibration};

    // What the platform says before the player has chosen: reduced motion follows the system's
    // preference, and vibration is offered only where the device can vibrate.
    struct Platform {
        bool prefersReducedMotion = false;
        std::function<void(int milliseconds)> vibrate;  // none: the device cannot vibrate
    };

    // Settings kept in memory only, all at their defaults (tests, a game started on its own).
    AppSettings();
    // Settings kept in `store`; `name` says where, for messages about what it holds.
    AppSettings(std::unique_ptr<Store> store, std::string name, Platform platform);
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // The stored key of a switch: a stored format, never renamed.
    static const char* Key(Switch s);

    bool Get(Switch s) const { return values_[Index(s)]; }
    // Takes effect at once and is written to the store before it returns.
    void Set(Switch s, bool on);
    void Toggle(Switch s) { Set(s, !Get(s)); }

    bool canVibrate() const { return static_cast<bool>(platform_.vibrate); }
    // A win or a loss: one short pulse when vibration is on and the device can vibrate.
    void PulseOutcome() const;
    static constexpr int kPulseMilliseconds = 60;

    // The sound device of the running game follows the sound and music switches.
    void Attach(SwitchedAudioDevice* audio);
    void Detach(SwitchedAudioDevice* audio);

    // The files the settings are kept in (none in memory).
    std::vector<std::filesystem::path> Files() const { return store_->Files(); }

    // The running engine's settings; null without one.
    static AppSettings* Of(const Engine* e);
    // The one flag decorative movement asks: true when the player (or the system) wants less motion.
    static bool ReducedMotion();
    // A game's win or loss: PulseOutcome on the engine's settings, if it has any.
    static void Outcome(const Engine& e);

private:
    static std::size_t Index(Switch s) { return static_cast<std::size_t>(s); }
    bool Read(Switch s, bool fallback) const;
    void ApplyToAudio() const;

    std::unique_ptr<Store> store_;
    std::string name_;
    Platform platform_;
    std::array<bool, 4> values_{true, true, false, true};
    SwitchedAudioDevice* audio_ = nullptr;
};

}  // namespace engine
