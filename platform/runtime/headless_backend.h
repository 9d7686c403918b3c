#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/backend.h"

namespace engine {

// The tests' platform: no window and no events of its own (a test sends its input), drawing into a
// renderer the test may give (none: nothing is drawn), silent sound, stores in memory, links only
// recorded, and no clock (a headless run's frames are of a fixed time).
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Renderer* renderer = nullptr) : renderer_(renderer) {}

    bool Open(std::string&) override { return true; }
    void Report(const std::string& message) override { reports_.push_back(message); }
    Renderer* renderer() override { return renderer_; }
    std::unique_ptr<AudioDevice> MakeAudio() override;
    std::unique_ptr<Store> OpenStore(const std::string& game, const std::string& title, std::filesystem::path& folder, std::string& error) override;
    bool OpenUrl(const std::string&) override { return false; }
    double Now() override { return 0; }
    bool Describes() const override { return true; }
    void Describe(const std::string& name, const std::vector<std::string>& said) override {
        name_ = name;
        said_.insert(said_.end(), said.begin(), said.end());
    }

    // What the loop reported, in order.
    const std::vector<std::string>& reports() const { return reports_; }
    // The screen's name after the last frame, and what was said since the last call (a screen reader's share).
    const std::string& screenName() const { return name_; }
    std::vector<std::string> TakeSaid() { return std::exchange(said_, {}); }

private:
    Renderer* renderer_;
    std::vector<std::string> reports_;
    std::string name_;
    std::vector<std::string> said_;
};

}  // namespace engine
