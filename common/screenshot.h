#pragma once
#include "platform/core/component.h"

// A debug key: Left Control held and S pressed this frame saves the screen to "Screenshot_1.png".
class Screenshot : public engine::Component {
public:
    int screenShotNo = 1;

    void OnCreate() override;
    void OnUpdate() override;
};
