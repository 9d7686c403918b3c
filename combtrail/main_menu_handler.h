#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

namespace Combtrail {

// The menu screen: starts the analytics service, shows the instructions on the player's first
// start, switches between the welcome panel and the level selection, and answers the back key
// (level selection back to the welcome panel; on the welcome panel the quit popup).
class MainMenuHandler : public engine::Component {
public:
    engine::Ref<engine::Object> welcomeScreen;
    engine::Ref<engine::Object> levelSelectionScreen;
    engine::Ref<engine::Object> quitPopup;
    engine::Ref<engine::Object> instructionUI;
    bool isNewUser = false;

    static inline const char* const newUserKey = "new_user";

    void OnCreate() override;
    void OnUpdate() override;

    void PlayButtonClicked();
    void Quit();
    bool IsNewUser() const { return isNewUser; }

private:
    void InitializeAnalytics();
    void CheckIfOpenedForFirstTime();
};

}  // namespace Combtrail
