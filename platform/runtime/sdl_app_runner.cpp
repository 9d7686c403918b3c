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
    Host(GameHost& game, SdlRenderer& renderer, bool headless) : game_(game), renderer_(renderer), headless_(headless) {}
    Engine& engine() override { return game_.engine(); }
    void Inject(const BackendEvent& e) override { game_.Inject(e); }
    double InputClock() override { return headless_ ? game_.engine().time() : SDL_GetTicks64() / 1000.0; }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        Draw();
        return renderer_.SavePng(file, error);
    }
    std::filesystem::path DataDir() override { return game_.dataDir(); }
    std::vector<std::filesystem::path> DataFiles() override { return game_.DataFiles(); }

    void Draw() {
        game_.Collect(list_);
        renderer_.Draw(list_);
    }

private:
    GameHost& game_;
    SdlRenderer& renderer_;
    bool headless_;
    DrawList list_;
};

std::filesystem::path InDataDir(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : dir / p;
}
}  // namespace

int SdlAppRunner::Run(GameHost::Config config, const Options& options) {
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
    auto store = SqliteStore::Open(options.dataDir / DataDir::kStoreFileName, error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    config.store = std::move(store);
    config.audio = options.headless ? std::make_unique<NullAudioDevice>() : SdlAudioDevice::Create();
    config.dataDir = options.dataDir;

    auto renderer = options.headless ? SdlRenderer::CreateOffscreen(error) : SdlRenderer::CreateWindowed(error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto game = GameHost::Create(std::move(config), error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!options.headless) {
        game->ads().SetPresenter([&game] { AdCard::Show(game->engine()); });
        // Links go to the system's URL handler directly, never through a shell; headless runs only record them.
        game->application().SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    }

    Host host(*game, *renderer, options.headless);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), host);
    SdlEventPump pump;

    int status = 0;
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
            if (!renderer->SavePng(InDataDir(options.dataDir, name), why)) {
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
        if (game->quitRequested()) break;
        long long limit = options.maxFrames > 0 ? options.maxFrames : (options.headless && !player ? 600 : 0);
        if (limit > 0 && frames >= limit) {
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
