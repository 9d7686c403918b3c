#pragma once

namespace engine {

// The rewarded-advertisement service. This build has no advertisement network: a request is
// counted and logged, and play goes on as after an advertisement that closes at once. Nothing
// waits for it and no result is reported.
class RewardedAds {
public:
    void Show();
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace engine
