#include "platform/runtime/sdl_app_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <future>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/automation/script.h"
#include "platform/automation/script_host.h"
#include "platform/automation/script_player.h"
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
    Host(GameHost& game, SdlRenderer& renderer, bool headless) : game_(game), renderer_(renderer), headless_(headless) {}
    Engine& engine() override { return game_.engine(); }
    void Inject(const BackendEvent& e) override { game_.Inject(e); }
    double InputClock() override { return headless_ ? game_.engine().time() : SDL_GetTicks64() / 1000.0; }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        Draw();
        return renderer_.SavePng(file, error);
    }
    std::filesystem::path DataDir() override { return game_.dataDir(); }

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

// Frame pacing of a window, in milliseconds.
constexpr Uint64 kFrameMs = 16;
constexpr Uint64 kIdleFrameMs = 50;
constexpr int kIdleAfterFrames = 8;
constexpr Uint64 kPausedFrameMs = 100;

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
    // Headless runs are silent: no sound device is opened at all. A window opens its sound device
    // after its first frame is shown, so waiting for the device never delays the picture. The
    // display is opened with the window, after the game has made its first screen.
    if (!SdlContext::Init(false, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto store = SqliteStore::Open(options.dataDir / DataDir::kStoreFileName, error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    config.store = std::move(store);
    SdlAudioDevice* sound = nullptr;
    if (options.headless) {
        config.audio = std::make_unique<NullAudioDevice>();
    } else {
        auto device = SdlAudioDevice::Create();
        sound = device.get();  // owned by the game from here on, which outlives the loop
        config.audio = std::move(device);
    }
    config.dataDir = options.dataDir;

    const bool surface = !options.headless && options.renderer == Options::Renderer::Surface;
    // The game makes its first screen, and for a window that screen's pictures are rasterised, on
    // another thread while this one opens the display and the window, which take about as long.
    struct Made {
        std::unique_ptr<GameHost> game;
        std::string error;
        std::vector<SdlPictureLoader::Loaded> pictures;
    };
    auto making = std::async(std::launch::async, [&config, surface] {
        Made m;
        m.game = GameHost::Create(std::move(config), m.error);
        if (m.game && surface) {
            DrawList first;
            m.game->Collect(first);
            m.pictures = SdlPictureLoader::LoadRasters(
                SdlRenderer::PicturesFor(first, SdlRenderer::kWindowWidth, SdlRenderer::kWindowHeight), 4);
        }
        return m;
    });
    auto renderer = options.headless ? SdlRenderer::CreateOffscreen(error)
                                     : SdlRenderer::CreateWindowed(surface ? SdlRenderer::WindowPath::Surface
                                                                           : SdlRenderer::WindowPath::Gl,
                                                                   error);
    Made made = making.get();
    auto game = std::move(made.game);
    if (!game) {
        std::fprintf(stderr, "%s\n", made.error.c_str());
        return 1;
    }
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (renderer->OutputWidth() == SdlRenderer::kWindowWidth && renderer->OutputHeight() == SdlRenderer::kWindowHeight)
        renderer->Adopt(std::move(made.pictures));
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
    long long frames = 0;
    int unchanged = 0;  // frames in a row that showed nothing new
    Uint64 last = SDL_GetTicks64();
    for (;;) {
        const Uint64 frameStart = SDL_GetTicks64();
        bool input = false;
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
            if (!renderer->SavePng(InDataDir(options.dataDir, name), why)) Log::Error(why);
        }
        // Headless runs draw every frame too, into the offscreen surface: the same frames, the same
        // presents (nothing shown when nothing changed) as in a window, at a fixed frame time.
        host.Draw();
        const bool changed = renderer->Changed();
        renderer->Present();
        if (sound && !sound->started() && renderer->Presents() > 0) sound->Start();
        ++frames;
        if (game->quitRequested()) break;
        long long limit = options.maxFrames > 0 ? options.maxFrames : (options.headless && !player ? 600 : 0);
        if (limit > 0 && frames >= limit) break;
        if (!options.headless) {
            // Paced to 60 frames a second while anything moves. After some frames that changed
            // nothing (no input, no script running), the next ones wait longer: input still wakes
            // the loop at once, and timers run late by at most the wait. A slow animation that
            // moves a pixel every few frames keeps the full rate, so it does not stutter. In the
            // background even longer.
            const bool busy = changed || input || (player && !player->finished());
            unchanged = busy ? 0 : unchanged + 1;
            const Uint64 period = game->engine().paused()       ? kPausedFrameMs
                                  : unchanged >= kIdleAfterFrames ? kIdleFrameMs
                                                                  : kFrameMs;
            const Uint64 spent = SDL_GetTicks64() - frameStart;
            if (spent < period) SDL_WaitEventTimeout(nullptr, static_cast<int>(period - spent));
        }
    }
    game.reset();
    renderer.reset();
    SdlContext::Shutdown();
    return status;
}

}  // namespace engine
