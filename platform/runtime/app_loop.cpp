#include "platform/runtime/app_loop.h"

#include <algorithm>
#include <future>
#include <random>
#include <set>
#include <utility>

#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/store/data_dir.h"
#include "platform/audio/null_audio_device.h"
#include "platform/ui/fault_panel.h"
#include "platform/ui/save_notice.h"

namespace engine {

AppLoop::ConfigMaker AppLoop::Once(GameHost::Config config) {
    auto held = std::make_shared<std::optional<GameHost::Config>>(std::move(config));
    return [held](const std::string&, std::string& error) -> std::optional<GameHost::Config> {
        if (!*held) {
            error = "this run has only one game, and it has been started";
            return std::nullopt;
        }
        auto config = std::move(*held);
        held->reset();
        return config;
    };
}

AppLoop::AppLoop(Backend& backend, ConfigMaker make, Options options)
    : backend_(backend), make_(std::move(make)), options_(std::move(options)), current_(options_.game) {}

AppLoop::~AppLoop() {
    // The script player and the game go before the backend they were drawn and heard through.
    player_.reset();
    game_.reset();
}

AppLoop::Session AppLoop::MakeSession(const std::string& name) {
    Session s;
    auto config = make_(name, s.error);
    if (!config) {
        s.status = 1;
        return s;
    }
    if (!name.empty() && !config->store) {
        std::filesystem::path folder;
        const std::string title = config->title.empty() ? name : config->title;
        config->store = backend_.OpenStore(name, title, folder, s.error);
        if (!config->store) {
            s.status = 2;
            if (s.error.rfind(Backend::OpenElsewhere(title), 0) == 0) s.openElsewhere = Backend::OpenElsewhere(title);
            return s;
        }
        if (config->dataDir.empty()) config->dataDir = folder;
    }
    // A player gets a new deal every time; headless runs keep the fixed seed and stay repeatable.
    if (!options_.headless && !config->seed) config->seed = std::random_device{}();
    if (!settings_ && !OpenSettings(s)) return s;
    if (!config->audio) config->audio = backend_.MakeAudio();
    if (!config->appSettings) config->appSettings = settings_.get();
    s.host = GameHost::Create(std::move(*config), s.error);
    if (!s.host) {
        s.status = 1;
        return s;
    }
    // A window opens links; a headless run only records them.
    if (!options_.headless) {
        Backend* b = &backend_;
        s.host->application().SetUrlOpener([b](const std::string& url) { return b->OpenUrl(url); });
    }
    return s;
}

bool AppLoop::OpenSettings(Session& s) {
    std::string where;
    auto store = backend_.OpenSettingsStore(where, s.error);
    if (!store) {
        s.status = 2;
        return false;
    }
    settings_ = std::make_unique<AppSettings>(std::move(store), where,
                                              AppSettings::Platform{backend_.PrefersReducedMotion(), backend_.Vibrator()});
    return true;
}

bool AppLoop::OpenWithFirstGame(std::optional<Session>& first, std::string& openError) {
    if (!backend_.OpensAlongside()) {
        if (!backend_.Open(openError)) return false;
        first = MakeSession(current_);
        return true;
    }
    // The first game makes its first screen (and the backend may read its pictures) on another
    // thread while this one opens the window, which takes about as long.
    auto making = std::async(std::launch::async, [this] {
        Session s = MakeSession(current_);
        if (s.host) {
            DrawList firstFrame;
            s.host->Collect(firstFrame);
            backend_.PrepareFirstFrame(firstFrame);
        }
        return s;
    });
    const bool opened = backend_.Open(openError);
    first = making.get();
    return opened;
}

bool AppLoop::Start() {
    std::optional<Session> first;
    std::string openError;
    const bool opened = OpenWithFirstGame(first, openError);
    if (first && !first->host) backend_.Report(first->error);
    if (!opened) {
        backend_.Report(openError);
        status_ = 1;
        return false;
    }
    if (!first->host) {
        status_ = first->status;
        // A player at a window may not see the terminal: a game open in another window is said in
        // this one, until the player leaves. The status stays.
        if (options_.headless || first->openElsewhere.empty() || !ShowRefusal(first->openElsewhere)) return false;
        started_ = true;
        return true;
    }
    backend_.TakeFirstFrame();
    game_ = std::move(first->host);
    if (options_.script) player_.emplace(std::move(*options_.script), *this);
    options_.script.reset();
    last_ = backend_.Now();
    started_ = true;
    return true;
}

bool AppLoop::ShowRefusal(const std::string& said) {
    GameHost::Config config;
    config.screens = {ScreenDef{"Refused", [said](Engine& e) { FaultPanel::Show(e, said); }}};
    config.audio = std::make_unique<NullAudioDevice>();
    std::string why;
    game_ = GameHost::Create(std::move(config), why);
    if (!game_) return false;
    options_.next = nullptr;  // leaving the message ends the run
    refused_ = status_;
    if (options_.script) player_.emplace(std::move(*options_.script), *this);
    options_.script.reset();
    last_ = backend_.Now();
    return true;
}

bool AppLoop::TakeInput() {
    std::vector<BackendEvent> events = backend_.Poll();
    const bool any = !events.empty() || !heldKeyUps_.empty();
    for (const BackendEvent& e : std::exchange(heldKeyUps_, {})) game_->Inject(e);
    std::set<std::string> down;
    for (const BackendEvent& e : events) {
        if (e.type == BackendEvent::Type::KeyDown) down.insert(e.key);
        if (e.type == BackendEvent::Type::KeyUp && down.count(e.key)) {
            heldKeyUps_.push_back(e);
            continue;
        }
        game_->Inject(e);
    }
    return any;
}

bool AppLoop::TickScript() {
    if (!player_ || player_->finished()) return true;
    player_->Tick();
    if (!player_->finished()) return true;
    status_ = player_->exitStatus();
    // A window goes on for the player after its script, unless the script quit or failed.
    if (options_.headless || player_->quitRequested() || status_ != 0) {
        over_ = true;
        return false;
    }
    return true;
}

double AppLoop::NextFrameTime() {
    if (options_.headless) return options_.frameTime;
    const double now = backend_.Now();
    const double dt = std::clamp(now - last_, 0.0, 0.1);
    last_ = now;
    return dt;
}

std::filesystem::path AppLoop::CaptureFile(const std::string& name) const {
    const std::filesystem::path p(name);
    if (p.is_absolute()) return p;
    return (game_->dataDir().empty() ? options_.dataDir : game_->dataDir()) / p;
}

void AppLoop::DrawAndPresent() {
    Renderer* renderer = backend_.renderer();
    // Nothing is drawn in a test's run without a renderer: its captures stay asked for.
    if (!renderer) return;
    // Headless runs draw every frame too: the same frames, the same presents (nothing shown when
    // nothing changed) as in a window.
    game_->Collect(list_);
    renderer->Draw(list_);
    for (const std::string& name : game_->application().TakePendingCaptures()) {
        std::string why;
        if (!renderer->SavePng(CaptureFile(name), why)) {
            Log::Error(why);
            if (options_.headless) captureFailed_ = true;  // a run that was to leave a picture did not
        }
    }
    busy_ = busy_ || renderer->Changed();
    renderer->Present();
    if (!soundStarted_ && renderer->Presents() > 0) {
        game_->audio().Start();
        soundStarted_ = true;
    }
}

bool AppLoop::Frame() {
    if (!game_) return false;
    backend_.FitOutput();
    busy_ = TakeInput();
    if (!TickScript()) return false;
    busy_ = busy_ || (player_ && !player_->finished());
    game_->Frame(NextFrameTime());
    // A screen the frame loaded is first drawn with its start steps done, never half set up.
    game_->StartLoadedScreen();
    TellSaveFailure();
    std::vector<std::string> said = game_->announcer().Take();
    // The screen's name is looked for in the scene: only for a backend that tells it to someone.
    if (backend_.Describes()) backend_.Describe(game_->announcer().ScreenName(), said);
    DrawAndPresent();
    ++frames_;
    if (over_) return false;
    return Continue();
}

void AppLoop::TellSaveFailure() {
    std::optional<Store::SaveFailure> failed = game_->store().TakeSaveFailure();
    if (!failed) return;
    // The values stay in memory and go to the file with the next save that can be made.
    if (options_.headless) {
        backend_.Report("progress could not be saved: " + failed->message);
        saveFailed_ = true;
    } else {
        SaveNotice::Show(game_->engine(), "Progress cannot be saved: " + failed->reason);
    }
}

bool AppLoop::Continue() {
    if (game_->windowClosed()) {
        over_ = true;
        return false;
    }
    // A game that asked for another (the picker's choice) or quit: `next` says what follows.
    const std::string asked = game_->application().requestedGame();
    if (!asked.empty() || game_->quitRequested()) {
        std::optional<std::string> next = options_.next ? options_.next(current_, asked) : std::nullopt;
        if (!next) {
            over_ = true;
            return false;
        }
        SwitchTo(*next);
        if (!game_) {
            over_ = true;
            return false;
        }
    }
    if (AtFrameLimit()) {
        over_ = true;
        return false;
    }
    return true;
}

void AppLoop::SwitchTo(const std::string& name) {
    clock_ += game_->engine().time();
    // The old game lets go of its store before the next one opens any, and of what its frames
    // were drawn from: the next game starts with none of its pictures, texts and fonts held.
    game_.reset();
    if (Renderer* r = backend_.renderer()) r->Forget();
    current_ = name;
    Session s = MakeSession(name);
    if (!s.host && !name.empty() && options_.next && !options_.headless) {
        // In a window, a game that cannot start (open in another window since the picker was drawn)
        // goes back to what its quit would have led to, once.
        if (std::optional<std::string> back = options_.next(name, ""); back && *back != name) {
            backend_.Report(s.error);
            current_ = *back;
            s = MakeSession(*back);
        }
    }
    if (!s.host) {
        backend_.Report(s.error);
        status_ = s.status;
        return;
    }
    game_ = std::move(s.host);
    soundStarted_ = false;
}

bool AppLoop::AtFrameLimit() {
    if (options_.maxFrames <= 0 || frames_ < options_.maxFrames) return false;
    // What needs no further frame (expectations, dumps after the last wait) still runs.
    if (player_ && !player_->finished()) {
        player_->Tick();
        if (player_->finished()) status_ = player_->exitStatus();
    }
    if (player_ && !player_->finished()) {
        // The script did not get to its end: what it was to check was not checked.
        backend_.Report(player_->Where() + ": the script was cut short by --frames " + std::to_string(options_.maxFrames));
        status_ = 1;
    }
    return true;
}

int AppLoop::Run() {
    if (Start()) {
        for (;;) {
            const double frameStart = backend_.Now();
            if (!Frame()) break;
            if (options_.headless) continue;
            const double wait = pacing_.Period(busy_, game_->engine().paused()) - (backend_.Now() - frameStart);
            if (wait > 0) backend_.WaitForInput(wait);
        }
    }
    return Finish();
}

int AppLoop::Finish() {
    player_.reset();
    game_.reset();
    backend_.Close();
    if (!started_) return status_;
    if (refused_ != 0) return refused_;  // a script on the message does not make the run a success
    if (status_ == 0 && (captureFailed_ || saveFailed_)) status_ = 1;
    if (status_ == 0 && ContentFaults::Count() > 0) {
        // Each fault was reported as it was found; the status says the content is not sound.
        const int n = ContentFaults::Count();
        backend_.Report(std::to_string(n) + " content fault" + (n == 1 ? "" : "s") + " (see above)");
        status_ = 1;
    }
    return status_;
}

Engine& AppLoop::engine() { return game_->engine(); }

void AppLoop::Inject(const BackendEvent& event) { game_->Inject(event); }

double AppLoop::ScriptTime() { return clock_ + game_->engine().time(); }

double AppLoop::InputClock() { return options_.headless ? ScriptTime() : backend_.Now(); }

bool AppLoop::Screenshot(const std::filesystem::path& file, std::string& error) {
    Renderer* renderer = backend_.renderer();
    if (!renderer) {
        error = "nothing is drawn in this run";
        return false;
    }
    game_->Collect(list_);
    renderer->Draw(list_);
    return renderer->SavePng(file, error);
}

std::vector<std::filesystem::path> AppLoop::DataFiles() {
    std::vector<std::filesystem::path> files = game_->DataFiles();
    if (settings_)
        for (const auto& f : settings_->Files()) files.push_back(f);
    if (options_.dataDir.empty()) return files;
    for (const std::string& name : options_.games) {
        const std::filesystem::path folder = DataDir::ForGame(options_.dataDir, name);
        for (auto& f : DataDir::StoreFiles(folder / DataDir::kStoreFileName)) files.push_back(std::move(f));
        files.push_back(folder / DataDir::kAnalyticsFileName);
    }
    return files;
}

std::vector<std::filesystem::path> AppLoop::DataFolders() {
    std::vector<std::filesystem::path> folders;
    if (!options_.dataDir.empty())
        for (const std::string& name : options_.games) folders.push_back(DataDir::ForGame(options_.dataDir, name));
    return folders;
}

}  // namespace engine
