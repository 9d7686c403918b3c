#include "platform/runtime/sdl_app_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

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

std::filesystem::path InDataDir(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : dir / p;
}

// One game (or the picker) in the window: its host, made with its own store, sound and folder.
std::unique_ptr<GameHost> StartSession(const SdlAppRunner::ConfigMaker& make, const std::string& name,
                                       const SdlAppRunner::Options& options, int& status) {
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
    config->audio = options.headless ? std::make_unique<NullAudioDevice>() : SdlAudioDevice::Create();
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
    // Headless runs are silent: no sound device is opened at all.
    if (!SdlContext::Init(!options.headless, error, !options.headless)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto renderer = options.headless ? SdlRenderer::CreateOffscreen(error) : SdlRenderer::CreateWindowed(error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        SdlContext::Shutdown();
        return 1;
    }

    int status = 0;
    std::string current = options.game;
    bool fromPicker = false;  // the running game was started by the picker, so its quit goes back there
    auto game = StartSession(make, current, options, status);
    if (!game) {
        renderer.reset();
        SdlContext::Shutdown();
        return status;
    }

    Host host(*renderer, options.headless, options.dataDir);
    host.SetGame(game.get());
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), host);
    SdlEventPump pump;

    bool captureFailed = false;
    long long frames = 0;
    Uint64 last = SDL_GetTicks64();
    for (;;) {
        if (!options.headless)
            for (const auto& e : pump.Poll(*renderer)) game->Inject(e);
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
        if (!options.headless) {
            host.Draw();
            renderer->Present();
            // In the background nothing moves: sleep instead of spinning (a phone's battery).
            if (game->engine().paused()) SDL_Delay(50);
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
            game = StartSession(make, current, options, status);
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
