#pragma once
#include <functional>

#include "platform/core/component.h"

// Lays a part of a screen out again whenever the screen's height changes (a window resized, or a
// first screen that was made before the output's shape was known): `arrange` is called with the
// height once before the part's first update and again after each change.
class FollowHeight : public engine::Component {
public:
    std::function<void(float height)> arrange;

    void OnUpdate() override;

private:
    float arrangedFor_ = -1;
};
