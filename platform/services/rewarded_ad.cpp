/*
 * Forwards a screen's advertisement request to the engine's RewardedAds service, if there is one.
 */
#include "platform/services/rewarded_ad.h"

#include "platform/core/engine.h"
#include "platform/services/rewarded_ads.h"

namespace engine {

void RewardedAd::ShowAd() {
    if (auto* ads = engine().Service<RewardedAds>()) ads->Show();
}

}  // namespace engine
