#include "platform/runtime/sdl_app_runner.h"

#include <SDL.h>

#include <algorithm>
#include <random>
#include <cstdio>
#include <future>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/automation/script.h"
#include "platform/automation/script_host.h"
#include "platform/automation/script_player.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/runtime/ad_card.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "platform/video/sdl_context.h"
#include "platform/video/sdl_event_pump.h"
#include "platform/video/sdl_picture_loader.h"
#include "platform/video/sdl_renderer.h"

namespace engine {
namespace {

class Host : public ScriptHost {
public:
    Host(SdlRenderer& renderer, bool headless, std::filesystem::path dataDir)
        : renderer_(renderer), headless_(headless), dataDir_(std::move(dataDir)) {}
    void SetGame(GameHost* game) { game_ = game; }
    Engine& engine() override { return game_->engine(); }
    void Inject(const BackendEvent& e) override { game_->Inject(e); }
    double InputClock() override { return headless_ ? clock_ + game_->engine().time() : SDL_GetTicks64() / 1000.0; }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        Draw();
        return renderer_.SavePng(file, error);
    }
    // A script's file names are the player's, not a game's: they go into the data directory itself.
    std::filesystem::path DataDir() override { return dataDir_; }
    std::vector<std::filesystem::path> DataFiles() override { return game_->DataFiles(); }

    void Draw() {
        game_->Collect(list_);
        renderer_.Draw(list_);
    }
    // Headless time stamps keep rising across games (each game's engine starts its clock at 0).
    void CarryClock() { clock_ += game_->engine().time(); }

private:
    GameHost* game_ = nullptr;
    SdlRenderer& renderer_;
    bool headless_;
    std::filesystem::path dataDir_;
    double clock_ = 0;
    DrawList list_;
};

// Frame pacing of a window, in milliseconds.
constexpr Uint64 kFrameMs = 16;
constexpr Uint64 kIdleFrameMs = 50;
constexpr int kIdleAfterFrames = 8;
constexpr Uint64 kPausedFrameMs = 100;

std::filesystem::path InDataDir(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : dir / p;
}

// One game (or the picker) in the window: its host, made with its own store, sound and folder.
// A window's sound device (`sound`) opens after the first frame is shown (SdlAudioDevice::Start).
std::unique_ptr<GameHost> StartSession(const SdlAppRunner::ConfigMaker& make, const std::string& name,
                                       const SdlAppRunner::Options& options, int& status, SdlAudioDevice*& sound) {
    sound = nullptr;
    std::string error;
    auto config = make(name, error);
    if (!config) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
        return nullptr;
    }
    if (!name.empty()) {
        const std::filesystem::path folder = DataDir::ForGame(options.dataDir, name);
        auto store = SqliteStore::Open(folder / DataDir::kStoreFileName, error);
        if (!store) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 2;
            return nullptr;
        }
        config->store = std::move(store);
        config->dataDir = folder;
    }
    // A player gets a new deal every time; headless runs keep the fixed seed and stay repeatable.
    if (!options.headless) config->seed = std::random_device{}();
    if (options.headless) {
        config->audio = std::make_unique<NullAudioDevice>();
    } else {
        auto device = SdlAudioDevice::Create();
        sound = device.get();  // owned by the game, which outlives every use of it here
        config->audio = std::move(device);
    }
    auto game = GameHost::Create(std::move(*config), error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
        return nullptr;
    }
    if (!options.headless) {
        GameHost* g = game.get();
        game->ads().SetPresenter([g] { AdCard::Show(g->engine()); });
        // Links go to the system's URL handler directly, never through a shell; headless runs only record them.
        game->application().SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    }
    return game;
}
}  // namespace

int SdlAppRunner::Run(const ConfigMaker& make, const Options& options) {
    // The whole script is checked before anything runs.
    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = Script::Load(*options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }

    std::string error;
    // Headless runs are silent: no sound device is opened at all. A window opens its sound device
    // after its first frame is shown, so waiting for the device never delays the picture. The
    // display is opened with the window.
    if (!SdlContext::Init(false, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    int status = 0;
    std::string current = options.game;
    bool fromPicker = false;  // the running game was started by the picker, so its quit goes back there
    const bool surface = !options.headless && options.renderer == Options::Renderer::Surface;
    // The first game makes its first screen, and for a window that screen's pictures are rasterised,
    // on another thread while this one opens the display and the window, which take about as long.
    struct Made {
        std::unique_ptr<GameHost> game;
        SdlAudioDevice* sound = nullptr;
        int status = 0;
        std::vector<SdlPictureLoader::Loaded> pictures, texts;
    };
    auto making = std::async(std::launch::async, [&make, &current, &options, surface] {
        Made m;
        m.game = StartSession(make, current, options, m.status, m.sound);
        if (m.game && surface) {
            DrawList first;
            m.game->Collect(first);
            m.pictures = SdlPictureLoader::LoadRasters(
                SdlRenderer::PicturesFor(first, SdlRenderer::kWindowWidth, SdlRenderer::kWindowHeight), 4);
            // Nothing else draws text until this thread is done.
            m.texts = SdlRenderer::PrepareTexts(first, SdlRenderer::kWindowWidth, SdlRenderer::kWindowHeight);
        }
        return m;
    });
    auto renderer = options.headless ? SdlRenderer::CreateOffscreen(error)
                                     : SdlRenderer::CreateWindowed(surface ? SdlRenderer::WindowPath::Surface
                                                                           : SdlRenderer::WindowPath::Gl,
                                                                   error);
    Made made = making.get();
    auto game = std::move(made.game);
    SdlAudioDevice* sound = made.sound;
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        game.reset();
        SdlContext::Shutdown();
        return 1;
    }
    if (!game) {
        renderer.reset();
        SdlContext::Shutdown();
        return made.status;
    }
    if (renderer->OutputWidth() == SdlRenderer::kWindowWidth && renderer->OutputHeight() == SdlRenderer::kWindowHeight) {
        renderer->Adopt(std::move(made.pictures));
        renderer->AdoptTexts(std::move(made.texts));
    }

    Host host(*renderer, options.headless, options.dataDir);
    host.SetGame(game.get());
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), host);
    SdlEventPump pump;

    bool captureFailed = false;
    long long frames = 0;
    int unchanged = 0;  // frames in a row that showed nothing new
    Uint64 last = SDL_GetTicks64();
    for (;;) {
        const Uint64 frameStart = SDL_GetTicks64();
        bool input = false;
        // A resized window changes the interface's height, never its width: no bars on any aspect.
        if (!options.headless) ReferenceFrame::FitOutput(renderer->OutputWidth(), renderer->OutputHeight());
        if (!options.headless)
            for (const auto& e : pump.Poll(*renderer)) {
                game->Inject(e);
                input = true;
            }
        if (player && !player->finished()) {
            player->Tick();
            if (player->finished()) {
                status = player->exitStatus();
                if (options.headless || player->quitRequested() || status != 0) break;
            }
        }
        double dt = options.frameTime;
        if (!options.headless) {
            Uint64 now = SDL_GetTicks64();
            dt = std::clamp((now - last) / 1000.0, 0.0, 0.1);
            last = now;
        }
        game->Frame(dt);
        for (const std::string& name : game->application().TakePendingCaptures()) {
            host.Draw();
            std::string why;
            if (!renderer->SavePng(InDataDir(game->dataDir().empty() ? options.dataDir : game->dataDir(), name), why)) {
                Log::Error(why);
                captureFailed = options.headless;  // a run that was to leave a picture did not
            }
        }
        // Headless runs draw every frame too, into the offscreen surface: the same frames, the same
        // presents (nothing shown when nothing changed) as in a window, at a fixed frame time.
        host.Draw();
        const bool changed = renderer->Changed();
        renderer->Present();
        if (sound && !sound->started() && renderer->Presents() > 0) sound->Start();
        if (!options.headless) {
            // Paced to 60 frames a second while anything moves. After some frames that changed
            // nothing (no input, no script running), the next ones wait longer: input still wakes
            // the loop at once, and timers run late by at most the wait. A slow animation that
            // moves a pixel every few frames keeps the full rate, so it does not stutter. In the
            // background even longer (a phone's battery).
            const bool busy = changed || input || (player && !player->finished());
            unchanged = busy ? 0 : unchanged + 1;
            const Uint64 period = game->engine().paused()       ? kPausedFrameMs
                                  : unchanged >= kIdleAfterFrames ? kIdleFrameMs
                                                                  : kFrameMs;
            const Uint64 spent = SDL_GetTicks64() - frameStart;
            if (spent < period) SDL_WaitEventTimeout(nullptr, static_cast<int>(period - spent));
        }
        ++frames;
        if (game->windowClosed()) break;

        // Switching games: the picker asked for one, or a game it started was quit.
        std::string next;
        bool switching = false;
        if (!game->application().requestedGame().empty()) {
            next = game->application().requestedGame();
            switching = true;
        } else if (game->quitRequested()) {
            if (!fromPicker) break;
            next = "";
            switching = true;
        }
        if (switching) {
            host.CarryClock();
            // The old game lets go of its store before the next one opens any.
            game.reset();
            fromPicker = !next.empty();
            current = next;
            game = StartSession(make, current, options, status, sound);
            if (!game) break;
            host.SetGame(game.get());
        }
        long long limit = options.maxFrames > 0 ? options.maxFrames : (options.headless && !player ? 600 : 0);
        if (limit > 0 && frames >= limit) {
            // What needs no further frame (expectations, dumps after the last wait) still runs.
            if (player && !player->finished()) {
                player->Tick();
                if (player->finished()) status = player->exitStatus();
            }
            if (player && !player->finished()) {
                // The script did not get to its end: what it was to check was not checked.
                std::fprintf(stderr, "%s: the script was cut short by --frames %lld\n", player->Where().c_str(), limit);
                status = 1;
            }
            break;
        }
    }
    game.reset();
    renderer.reset();
    SdlContext::Shutdown();
    if (status == 0 && captureFailed) status = 1;
    if (status == 0 && ContentFaults::Count() > 0) {
        // Each fault was reported as it was found; the status says the content is not sound.
        std::fprintf(stderr, "%d content fault%s (see above)\n", ContentFaults::Count(), ContentFaults::Count() == 1 ? "" : "s");
        status = 1;
    }
    return status;
}

}  // namespace engine
