/*
 * Offers the back key to one layer at a time and stops at the first that takes it, so one press
 * cannot both close a panel and toggle the quit popup.
 */
#include "heistgrid/home_screen.h"

#include "common/settings_back.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"

void HomeScreen::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input || !input->IsBackPressedThisFrame() || SettingsBack::TakeOn(engine())) return;
    if (difficultySelect && difficultySelect->activeSelf()) {
        difficultySelect->SetActive(false);
        return;
    }
    if (quitPopup) quitPopup->SetActive(!quitPopup->activeSelf());
}

void HomeScreen::Quit() {
    if (auto* app = engine().Service<engine::Application>()) app->Quit();
}
