#pragma once
#include <functional>

namespace engine {

// The rewarded-advertisement service. This build has no advertisement network: a request is
// counted and, in the window, a clearly labelled placeholder card is shown that the player closes.
// Nothing waits for it and no result is reported.
class RewardedAds {
public:
    void Show();
    int requests() const { return requests_; }
    // How the window shows its placeholder card (set by the runtime; none when headless).
    void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }

private:
    int requests_ = 0;
    std::function<void()> presenter_;
};

}  // namespace engine
