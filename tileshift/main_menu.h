#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

namespace Tileshift {

// The main menu panel: play opens the level selection; more games and rate us open the store pages.
// It starts the analytics service whenever the menu screen is made.
class MainMenu : public engine::Component {
public:
    engine::Ref<engine::Object> levelSelectionMenu;

    void OnCreate() override;
    void NewGame();
    void MoreGames();
    void RateUs();

private:
    void InitializeAnalytics();
};

}  // namespace Tileshift
