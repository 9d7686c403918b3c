/*
 * Keeps the welcome and level selection panels in turn, with the welcome panel's active state
 * deciding what the back key does.
 */
#include "combtrail/main_menu_handler.h"

#include "common/analytics_events.h"
#include "common/settings_back.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"

namespace Combtrail {

void MainMenuHandler::OnCreate() {
    InitializeAnalytics();
    CheckIfOpenedForFirstTime();
}

void MainMenuHandler::InitializeAnalytics() { AnalyticsEvents::InitializeAnalytics(); }

void MainMenuHandler::CheckIfOpenedForFirstTime() {
    // A missing key reads as 1, so a fresh store means a new player; writing 0 makes this happen
    // once.
    if (engine::Storage::GetInt(newUserKey, 1) != 1) return;
    engine::Storage::SetInt(newUserKey, 0);
    if (instructionUI) instructionUI->SetActive(true);
    isNewUser = true;
}

void MainMenuHandler::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    // The settings are asked only once back was pressed, and if they take the press the panels
    // stay as they are.
    if (!input || !input->IsBackPressedThisFrame() || SettingsBack::TakeOn(engine())) return;
    if (welcomeScreen && welcomeScreen->activeSelf()) {
        if (quitPopup) quitPopup->SetActive(true);
        return;
    }
    // Undoes `PlayButtonClicked`, so the next back press finds the welcome panel active and brings
    // up the quit popup.
    if (welcomeScreen) welcomeScreen->SetActive(true);
    if (levelSelectionScreen) levelSelectionScreen->SetActive(false);
}

void MainMenuHandler::PlayButtonClicked() {
    if (welcomeScreen) welcomeScreen->SetActive(false);
    if (levelSelectionScreen) levelSelectionScreen->SetActive(true);
}

void MainMenuHandler::Quit() {
    if (auto* app = engine().Service<engine::Application>()) app->Quit();
}

}  // namespace Combtrail
