#include "platform/runtime/sdl_backend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <future>

#include "platform/audio/null_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/store/data_dir.h"
#include "platform/store/game_lock.h"
#include "platform/store/sqlite_store.h"
#include "platform/video/reference_frame.h"
#include "platform/video/sdl_context.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
    // The display is opened with the window; the sound device after the first frame is shown.
    if (!SdlContext::Init(false, error)) return nullptr;
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    backend->up_ = true;
    return backend;
}

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(std::string& error) {
    renderer_ = options_.headless ? SdlRenderer::CreateOffscreen(options_.width, options_.height, error)
                                  : SdlRenderer::CreateWindowed(options_.gl ? SdlRenderer::WindowPath::Gl
                                                                            : SdlRenderer::WindowPath::Surface,
                                                                error);
    if (!renderer_) return false;
    pump_.emplace();
    return true;
}

void SdlBackend::PrepareFirstFrame(const DrawList& first) {
    if (!Surface()) return;
    constexpr int w = SdlRenderer::kWindowWidth, h = SdlRenderer::kWindowHeight;
    // The texts on a thread of their own beside the pictures' (one: the font library is not to be
    // used from two at once). Nothing else draws text until both are done.
    auto texts = std::async(std::launch::async, [&first] { return SdlRenderer::PrepareTexts(first, w, h); });
    pictures_ = SdlPictureLoader::LoadRasters(SdlRenderer::PicturesFor(first, w, h), 4);
    texts_ = texts.get();
}

void SdlBackend::TakeFirstFrame() {
    // Read at the size a window starts with: of no use to a window that opened at another.
    if (renderer_->OutputWidth() == SdlRenderer::kWindowWidth && renderer_->OutputHeight() == SdlRenderer::kWindowHeight) {
        renderer_->Adopt(std::move(pictures_));
        renderer_->AdoptTexts(std::move(texts_));
    }
    pictures_.clear();
    texts_ = {};
}

void SdlBackend::FitOutput() {
    // A resized window (or a headless surface of another shape) changes the interface's height, never
    // its width: no bars on any aspect from 4:3 to 21:9.
    ReferenceFrame::FitOutput(renderer_->OutputWidth(), renderer_->OutputHeight());
}

std::vector<BackendEvent> SdlBackend::Poll() {
    if (options_.headless) return {};
    return pump_->Poll(*renderer_);
}

void SdlBackend::WaitForInput(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(seconds * 1000))); }

void SdlBackend::Report(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

void SdlBackend::Close() {
    if (!up_) return;
    pump_.reset();
    renderer_.reset();
    SdlAudioOutput::Close();
    SdlContext::Shutdown();
    up_ = false;
}

std::unique_ptr<AudioDevice> SdlBackend::MakeAudio() {
    // Headless runs are silent: no sound device is opened at all.
    if (options_.headless) return std::make_unique<NullAudioDevice>();
    return SdlAudioDevice::Create();
}

std::unique_ptr<Store> SdlBackend::OpenStore(const std::string& game, const std::string& title, std::filesystem::path& folder,
                                             std::string& error) {
    folder = DataDir::ForGame(options_.dataDir, game);
    // Each copy reads the store once at start: a second copy on the same folder would save over the
    // first one's progress, so it is refused before it opens the store at all.
    bool elsewhere = false;
    std::string lockError;
    std::shared_ptr<GameLock> lock = GameLock::Take(folder, elsewhere, lockError);
    if (elsewhere) {
        error = OpenElsewhere(title) + " (" + lockError + ")";
        return nullptr;
    }
    // A folder that takes no lock file mostly takes no store either: the store says why.
    auto store = SqliteStore::Open(folder / DataDir::kStoreFileName, error);
    if (!store) return nullptr;
    if (!lock) {
        error = lockError;
        return nullptr;
    }
    store->Hold(std::move(lock));
    return store;
}

std::unique_ptr<Store> SdlBackend::OpenSettingsStore(std::string& where, std::string& error) {
    const std::filesystem::path file = options_.dataDir / DataDir::kSettingsFileName;
    where = file.string();
    return SqliteStore::Open(file, error);
}

bool SdlBackend::OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

double SdlBackend::Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

}  // namespace engine
