#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/switched_audio_device.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app_settings.h"
#include "platform/services/application.h"
#include "platform/services/rewarded_ads.h"
#include "platform/services/settings.h"
#include "platform/store/store.h"
#include "platform/ui/announcer.h"
#include "platform/ui/key_focus.h"
#include "platform/ui/ui_router.h"
#include "platform/video/backend_event.h"
#include "platform/video/draw_list.h"

namespace engine {

class AudioDevice;

// Everything a running game needs apart from a window: the engine with its services (store, input,
// audio, analytics, advertisements, application services, settings), the routing of backend events
// (the interface first, then the input system) and one frame at a time. The windowed application,
// the headless application and the tests all run games through it.
class GameHost {
public:
    struct Config {
        std::vector<ScreenDef> screens;
        int firstScreen = 0;                     // the index in `screens` to open on
        std::unique_ptr<Store> store;            // a MemoryStore when none is given
        std::unique_ptr<AudioDevice> audio;      // a silent device when none is given
        std::filesystem::path dataDir;           // analytics log and screenshots; none: nothing written
        std::optional<Settings> settings;        // the build's settings; read from content when none
        // The player's settings, shared by every game of the run and outliving this game; none:
        // settings of the game's own, in memory, at their defaults.
        AppSettings* appSettings = nullptr;
        // Made once before the first screen, marked to survive loads (start-up objects of the game).
        std::function<void(Engine&)> boot;
        // Seeds the engine's random numbers before the first screen; none keeps the fixed seed, so
        // headless runs and tests deal the same boards every time.
        std::optional<unsigned> seed;
        // The game's title: the screen's name for a screen reader where the screen gives none.
        std::string title;
    };

    // Fails (null, `error` set) when the settings cannot be read.
    static std::unique_ptr<GameHost> Create(Config config, std::string& error);
    ~GameHost();

    Engine& engine() { return *engine_; }
    InputSystem& input() { return input_; }
    Application& application() { return application_; }
    KeyFocus& focus() { return *focus_; }
    Announcer& announcer() { return *announcer_; }
    AnalyticsService& analytics() { return *analytics_; }
    RewardedAds& ads() { return ads_; }
    // The game's sound device as the platform made it; the engine's service is the same device
    // behind the player's sound and music switches.
    AudioDevice& audio() { return audio_->inner(); }
    AppSettings& appSettings() { return *appSettings_; }
    Store& store() { return *store_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The files the game keeps its data in (the store's files, the analytics log), as opened.
    std::vector<std::filesystem::path> DataFiles() const;

    // Queues a backend event for the next frame.
    void Inject(const BackendEvent& e) { pending_.push_back(e); }
    // Delivers the queued events and runs one frame of dt seconds.
    void Frame(double dt);
    // Runs the start steps of a screen that frame loaded (Engine::StartLoadedScreen), before it is drawn.
    void StartLoadedScreen();
    // The frame's drawing list (what a renderer draws, what tests read).
    void Collect(DrawList& out) const;
    bool quitRequested() const;
    // The window was closed (or the system asked the application to end), as opposed to the game's own quit.
    bool windowClosed() const { return quit_; }

private:
    GameHost() = default;
    void Route(const BackendEvent& e);
    // A screen that its content left unplayable gets the player's message over it.
    void ShowUnplayable();

    std::unique_ptr<Store> store_;
    std::unique_ptr<SwitchedAudioDevice> audio_;
    std::unique_ptr<AppSettings> ownSettings_;
    AppSettings* appSettings_ = nullptr;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<UiRouter> router_;
    std::unique_ptr<KeyFocus> focus_;
    std::unique_ptr<Announcer> announcer_;
    InputSystem input_;
    Application application_;
    RewardedAds ads_;
    Settings settings_;
    std::filesystem::path dataDir_;
    std::vector<BackendEvent> pending_;
    long long capturedFinger_ = -1;
    bool leftShift_ = false, rightShift_ = false, leftControl_ = false, rightControl_ = false;
    bool quit_ = false;
};

}  // namespace engine
