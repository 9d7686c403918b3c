/*
 * Show only raises a counter and writes a debug line.
 */
#include "platform/services/rewarded_ads.h"

#include "platform/core/log.h"

namespace engine {

void RewardedAds::Show() {
    ++requests_;
    Log::Debug("advertisement requested");
}

}  // namespace engine
