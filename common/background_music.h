#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"

// Marks the music object to survive screen loads. A screen that brings its own music object replaces
// the survivor: the newcomer removes every other music object, plays instead and survives later loads.
class BackgroundMusic : public engine::Component {
public:
    void OnCreate() override;
    // A screen's music object ("Music"): `clip` looped from the start, at half volume.
    static engine::Object* Create(engine::Engine& e, const std::string& clip);
};
