#pragma once
#include "platform/core/component.h"

// Marks the music object to survive screen loads. A screen that brings its own music object replaces
// the survivor: the newcomer removes every other music object, plays instead and survives later loads.
class BackgroundMusic : public engine::Component {
public:
    void OnCreate() override;
};
