#pragma once
#include "platform/core/component.h"

// A debug key: Left Control held and S pressed this frame saves the screen to "Screenshot_1.png".
class Screenshot : public engine::Component {
public:
    int screenShotNo = 1;

    // The key's object, made among a game's start-up objects; it keeps itself across screen loads.
    static void MakeAtStartUp(engine::Engine& e);

    void OnCreate() override;
    void OnUpdate() override;
};
