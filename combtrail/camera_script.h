#pragma once
#include "platform/core/component.h"

// The play screen's camera component. The framing is the one the screen layout sets, so it has
// nothing to do at start or when asked to set the camera.
class CameraScript : public engine::Component {
public:
    void OnStart() override;
    void SetCamera();
};
