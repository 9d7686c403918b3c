#include "app/picker/game_picker.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"

void GamePicker::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input || !input->IsBackPressedThisFrame()) return;
    if (quitPopup) quitPopup->SetActive(!quitPopup->activeSelf());
}

void GamePicker::Pick(const std::string& game) {
    // A second tap in the same frame would only repeat the request.
    if (auto* app = engine().Service<engine::Application>(); app && app->requestedGame().empty()) app->StartGame(game);
}

void GamePicker::Quit() {
    if (auto* app = engine().Service<engine::Application>()) app->Quit();
}
