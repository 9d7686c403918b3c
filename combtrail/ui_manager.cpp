/*
 * Fills the play screen's labels and turns its button presses into screen loads. Replay and next
 * both reload this same screen; what differs is the selected level, which GameManager holds
 * statically and OnStart reads again.
 */
#include "combtrail/ui_manager.h"

#include "combtrail/game_manager.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Combtrail {

namespace {
// Equal to MenuScreen::kLevels but kept apart from it, so a new level count must be entered in
// both.
constexpr int kLastLevel = 15;
}

void UIManager::OnCreate() { _instance = this; }

void UIManager::OnStart() {
    UpdateHoneyCount();
    if (levelTitle) levelTitle->text = "LEVEL " + std::to_string(GameManager::SelectedLevel());
}

void UIManager::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (input && input->IsBackPressedThisFrame() && quitPopup && !quitPopup->activeSelf()) quitPopup->SetActive(true);
}

void UIManager::UpdateHoneyCount() {
    if (honeyCountUI) honeyCountUI->text = std::to_string(GameManager::HoneyCount());
}

void UIManager::PutHintOutOfUse() {
    constexpr float kFaded = 0.35f;
    if (hintButton) {
        hintButton->interactable = false;
        engine::Object& button = hintButton->object();
        // The "Icon" child is looked up by name and may be absent, hence the null test.
        for (engine::Object* o : {&button, button.FindChild("Icon")})
            if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->color.a = kFaded;
    }
    if (hintCaption) hintCaption->color.a = kFaded;
}

void UIManager::NextClicked() {
    const int level = GameManager::SelectedLevel();
    // Stored before the reload: level 7 becomes 8, while 15 stays and is played again.
    if (level != kLastLevel) GameManager::SetSelectedLevel(level + 1);
    engine().Reload();
}

void UIManager::ReplayClicked() { engine().Reload(); }

void UIManager::GoToHomeScreen() { engine().LoadPrevious(); }

}  // namespace Combtrail
