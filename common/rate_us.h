#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

// The rating prompt's two buttons: rate now (stored for good, opens the store page) or later.
class RateUs : public engine::Component {
public:
    engine::Ref<engine::Object> rateusPopup;
    std::string rateus = "rate_us";
    std::string rateUsUrl;

    RateUs();
    void RateNow();
    void RateLater();
};
