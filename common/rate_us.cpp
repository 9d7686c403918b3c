/*
 * Stores the rating flag before asking the platform to open the store page, then hides the prompt;
 * without an application service only the opening is skipped.
 */
#include "common/rate_us.h"

#include "common/store_links.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"
#include "platform/services/application.h"

RateUs::RateUs() : rateUsUrl(StoreLinks::AppDetailsUrl()) {}

void RateUs::RateNow() {
    engine::Storage::SetInt(rateus, 1);
    if (auto* app = engine().Service<engine::Application>()) app->OpenURL(rateUsUrl);
    if (rateusPopup) rateusPopup->SetActive(false);
}

void RateUs::RateLater() {
    if (rateusPopup) rateusPopup->SetActive(false);
}
