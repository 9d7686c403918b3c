#pragma once
#include "platform/core/component.h"

// Marks the music object to survive screen loads. A screen that brings its own music object replaces
// the survivor: the newcomer removes every other music object and plays instead (and then lives only
// as long as its screen).
class BackgroundMusic : public engine::Component {
public:
    void OnCreate() override;
};
