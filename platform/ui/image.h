#pragma once
#include <algorithm>
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

// An interface image filling its object's rectangle; without a picture it is a rectangle of its colour. `fillAmount` (0 to 1) shows only that fraction
// of it from the left, for bars. A raycast target catches touches so they do not reach what lies behind.
class Image : public Component {
public:
    std::string sprite;  // content path
    Color color = Color::White();
    bool raycastTarget = true;

    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

private:
    float fill_ = 1;
};

}  // namespace engine
