#pragma once
#include "platform/core/component.h"

// Keeps its object's world sprite centred on the main camera and large enough to cover the camera's
// whole view, whatever the camera's size or the screen's shape (a background picture for a world).
// The picture is scaled to cover: its aspect is `aspect` (width / height) and it is never squeezed.
class ViewBackdrop : public engine::Component {
public:
    float aspect = 1080.0f / 1920.0f;

    void OnStart() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    void Fit();
};
