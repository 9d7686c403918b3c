/*
 * Builds a running game from a config, with its services set around one engine that is handed
 * plain pointers to them. Events wait in pending_ until Frame routes them, just before the
 * engine's step: a touch goes to the interface or to the input system, a known key to the input
 * system whatever the focus does with it. After making, stepping or starting a screen, a content
 * fault still waiting to be told goes on a panel.
 */
#include "platform/runtime/game_host.h"

#include "platform/audio/null_audio_device.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/input/key.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/ui/fault_panel.h"
#include "platform/ui/scene_drawer.h"

namespace engine {

std::unique_ptr<GameHost> GameHost::Create(Config config, std::string& error) {
    std::unique_ptr<GameHost> host(new GameHost());
    (void)ContentFaults::TakeUnplayable();  // a message left by an earlier game in this process is not this one's
    if (config.settings) {
        host->settings_ = *config.settings;
    } else {
        auto s = Settings::Load(error);
        if (!s) return nullptr;
        host->settings_ = *s;
    }
    host->store_ = config.store ? std::move(config.store) : std::make_unique<MemoryStore>();
    host->audio_ = std::make_unique<SwitchedAudioDevice>(config.audio ? std::move(config.audio) : std::make_unique<NullAudioDevice>());
    // Settings passed in are borrowed and have to outlive the host; only a host given none makes
    // its own.
    if (!config.appSettings) {
        host->ownSettings_ = std::make_unique<AppSettings>();
        config.appSettings = host->ownSettings_.get();
    }
    host->appSettings_ = config.appSettings;
    host->appSettings_->Attach(host->audio_.get());
    host->dataDir_ = config.dataDir;
    host->analytics_ = std::make_unique<AnalyticsService>(config.dataDir.empty() ? std::filesystem::path() : config.dataDir / DataDir::kAnalyticsFileName);
    host->application_.packageIdentifier = host->settings_.packageIdentifier;

    host->engine_ = std::make_unique<Engine>();
    Engine& e = *host->engine_;
    // Seeded before boot and the first screen run, so their random choices follow the seed as
    // well.
    if (config.seed) e.Seed(*config.seed);
    e.SetService<Store>(host->store_.get());
    e.SetService<AudioDevice>(host->audio_.get());
    e.SetService<InputSystem>(&host->input_);
    e.SetService<Application>(&host->application_);
    e.SetService<AnalyticsService>(host->analytics_.get());
    e.SetService<RewardedAds>(&host->ads_);
    e.SetService<Settings>(&host->settings_);
    e.SetService<AppSettings>(host->appSettings_);
    host->router_ = std::make_unique<UiRouter>(e);
    host->focus_ = std::make_unique<KeyFocus>(e);
    e.SetService<KeyFocus>(host->focus_.get());
    host->announcer_ = std::make_unique<Announcer>(e);
    host->announcer_->SetTitle(config.title);
    e.SetService<Announcer>(host->announcer_.get());
    InputSystem* input = &host->input_;
    // The raw pointer stays good because the host lives on the heap: returning the unique_ptr
    // moves no member.
    e.AddFrameStartHook([input] { input->Update(); });
    e.SetScreens(std::move(config.screens));
    if (config.boot) {
        Engine::BuildScope scope(e);
        config.boot(e);
    }
    // The first screen is made here and not in the first frame, so a caller can Collect it right
    // after Create.
    e.LoadScreen(config.firstScreen);
    e.ApplyPendingLoad();
    host->ShowUnplayable();
    return host;
}

GameHost::~GameHost() {
    // Components may still reach the services while the engine tears down: engine first.
    engine_.reset();
    // Settings shared between games outlive this host, so they must drop its audio device before
    // that is destroyed. A Create that failed early has attached none.
    if (appSettings_) appSettings_->Detach(audio_.get());
}

void GameHost::Route(const BackendEvent& b) {
    // Interface coordinates are top-left; the input system's screen space is bottom-left, y up.
    InputEvent ie;
    // With a height of 1000, a touch at y 200 from the top becomes 800 from the bottom.
    ie.position = {b.x, ReferenceFrame::Height() - b.y};
    ie.time = b.time;
    ie.finger = b.finger;
    switch (b.type) {
        case BackendEvent::Type::TouchDown:
            focus_->TouchDown();
            // The interface holds one finger at a time and takes none while the touchscreen is
            // pressed; a touch the router turns down goes on to the input system.
            if (capturedFinger_ < 0 && !input_.touchscreen().IsPressed() && router_->TouchDown(b.x, b.y)) {
                capturedFinger_ = b.finger;
                return;
            }
            ie.type = InputEvent::Type::TouchDown;
            break;
        case BackendEvent::Type::TouchMove:
            if (b.finger == capturedFinger_) {
                router_->TouchMove(b.x, b.y);
                return;
            }
            ie.type = InputEvent::Type::TouchMove;
            break;
        case BackendEvent::Type::TouchUp:
            if (b.finger == capturedFinger_) {
                capturedFinger_ = -1;
                router_->TouchUp(b.x, b.y);
                return;
            }
            ie.type = InputEvent::Type::TouchUp;
            break;
        case BackendEvent::Type::KeyDown:
        case BackendEvent::Type::KeyUp: {
            auto key = KeyFromName(b.key);
            if (!key) return;
            const bool down = b.type == BackendEvent::Type::KeyDown;
            ie.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ie.key = *key;
            // Each side has its own flag, so letting go of one Shift while the other is held still
            // counts as Shift.
            if (*key == Key::LeftShift) leftShift_ = down;
            if (*key == Key::RightShift) rightShift_ = down;
            if (*key == Key::LeftControl) leftControl_ = down;
            if (*key == Key::RightControl) rightControl_ = down;
            // The board's keys and the focus come first (a key with Control is a shortcut, such as
            // the screenshot key, and neither's); the input system still sees every key.
            if (down && !leftControl_ && !rightControl_) (void)focus_->KeyDown(*key, leftShift_ || rightShift_);
            break;
        }
        case BackendEvent::Type::Quit: quit_ = true; return;
        case BackendEvent::Type::Pause: engine_->SetPaused(true); return;
        case BackendEvent::Type::Resume: engine_->SetPaused(false); return;
    }
    input_.Enqueue(ie);
}

void GameHost::Frame(double dt) {
    // The list is taken whole first, so an event injected during routing waits for the next frame
    // instead of changing the list being walked.
    auto events = std::move(pending_);
    pending_.clear();
    for (const auto& e : events) Route(e);
    engine_->Step(dt);
    ShowUnplayable();
}

void GameHost::StartLoadedScreen() {
    engine_->StartLoadedScreen();
    ShowUnplayable();  // what the new screen's start steps found
}

void GameHost::ShowUnplayable() {
    if (auto message = ContentFaults::TakeUnplayable()) FaultPanel::Show(*engine_, *message);
}

std::vector<std::filesystem::path> GameHost::DataFiles() const {
    std::vector<std::filesystem::path> files = store_->Files();
    // With no data folder the log was given an empty path, which is no file to list.
    if (!analytics_->file().empty()) files.push_back(analytics_->file());
    return files;
}

void GameHost::Collect(DrawList& out) const {
    SceneDrawer::Collect(*engine_, out);
    // Appended after the scene, so the ring comes last in the list.
    focus_->AppendRing(out);
}

bool GameHost::quitRequested() const { return quit_ || application_.quitRequested() || engine_->quitRequested(); }

}  // namespace engine
