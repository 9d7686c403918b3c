#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/backend.h"
#include "platform/video/sdl_event_pump.h"
#include "platform/video/sdl_picture_loader.h"
#include "platform/video/sdl_renderer.h"

namespace engine {

// The platform on SDL: a window (or, headless, an offscreen surface and no events), sound through
// SDL's audio device and our mixer (none headless), each game's progress store in SQLite in its folder of the data
// directory, links through the system's URL handler, SDL's clock.
class SdlBackend : public Backend {
public:
    struct Options {
        bool headless = false;
        bool gl = false;  // a window through SDL's GL renderer instead of our compositor's surface
        std::filesystem::path dataDir;
        // Headless: the offscreen surface's size in pixels (the interface follows its shape).
        int width = 1080, height = 1920;
    };
    // Brings SDL up (no display yet: the window opens in Open); null with `error` set.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(std::string& error) override;
    bool OpensAlongside() const override { return true; }
    void PrepareFirstFrame(const DrawList& first) override;
    void TakeFirstFrame() override;
    void FitOutput() override;
    std::vector<BackendEvent> Poll() override;
    void WaitForInput(double seconds) override;
    void Report(const std::string& message) override;
    void Close() override;
    Renderer* renderer() override { return renderer_.get(); }
    std::unique_ptr<AudioDevice> MakeAudio() override;
    std::unique_ptr<Store> OpenStore(const std::string& game, const std::string& title, std::filesystem::path& folder, std::string& error) override;
    std::unique_ptr<Store> OpenSettingsStore(std::string& where, std::string& error) override;
    bool OpenUrl(const std::string& url) override;
    double Now() override;

private:
    explicit SdlBackend(const Options& options) : options_(options) {}
    bool Surface() const { return !options_.headless && !options_.gl; }

    Options options_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::optional<SdlEventPump> pump_;
    // The first frame's pictures and texts, read on the second thread at the window's size.
    std::vector<SdlPictureLoader::Loaded> pictures_;
    SdlRenderer::PreparedTexts texts_;
    bool up_ = false;
};

}  // namespace engine
