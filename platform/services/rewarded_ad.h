#pragma once
#include "platform/core/component.h"

namespace engine {

// The screen's handle on the rewarded-advertisement service.
class RewardedAd : public Component {
public:
    void ShowAd();
};

}  // namespace engine
