#pragma once
#include <string>
#include <vector>

#include "platform/runtime/backend.h"
#include "platform/video/web_renderer.h"

namespace engine {

// The platform in a browser: the page's canvas (Canvas 2D), its touch, mouse and keys, the page
// hidden and shown, Web Audio, local storage under the game's name, links opened by the page, the
// page's clock. No threads: the first game is made after the canvas is fitted.
class WebBackend : public Backend {
public:
    bool Open(std::string& error) override;
    void FitOutput() override { renderer_.Fit(); }
    std::vector<BackendEvent> Poll() override;
    void Report(const std::string& message) override;
    bool Describes() const override { return true; }
    void Describe(const std::string& name, const std::vector<std::string>& said) override;
    // Takes no more input.
    void Close() override;
    Renderer* renderer() override { return &renderer_; }
    std::unique_ptr<AudioDevice> MakeAudio() override;
    std::unique_ptr<Store> OpenStore(const std::string& game, const std::string& title, std::filesystem::path& folder, std::string& error) override;
    std::unique_ptr<Store> OpenSettingsStore(std::string& where, std::string& error) override;
    bool PrefersReducedMotion() override;
    std::function<void(int milliseconds)> Vibrator() override;
    bool OpenUrl(const std::string& url) override;
    double Now() override;

    // The page's input, from its listeners: kept for the next frame once the game runs.
    // Touch positions are CSS pixels in the canvas; `type` 0 down, 1 move, 2 up.
    void Touch(int type, long long finger, float x, float y, double time);
    void Key(bool down, const std::string& name);
    void Visible(bool visible);

private:
    void Queue(const BackendEvent& e);

    WebRenderer renderer_;
    std::vector<BackendEvent> queue_;
    std::string lastName_;
    bool taking_ = false;
};

}  // namespace engine
