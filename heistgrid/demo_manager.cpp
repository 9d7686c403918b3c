/*
 * Runs the tutorial as a numbered step: Init picks the first one from the selected level, and
 * ShowStep sets the hand's animation and the hint box to match. CharacterMoved and
 * SpecialCaseForCop watch board positions and call NextStep when the awaited one comes up. Every
 * step shown also starts a timer that hides it. The level must be selected before Init is called.
 */
#include "heistgrid/demo_manager.h"

#include "heistgrid/character.h"
#include "heistgrid/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace Heistgrid {
namespace {
// Level 1 has step 1, level 2 has steps 2 and 3, level 3 has steps 4 and 5; HintNo therefore
// starts again at "1" for each level.
int FirstStep(int level) {
    switch (level) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        default: return 0;
    }
}
}  // namespace

std::string DemoManager::HintNo(int stepNo) {
    switch (stepNo) {
        case 1: case 2: case 4: return "1";
        case 3: case 5: return "2";
        default: return "";
    }
}

std::vector<int> DemoManager::DemoSteps(int stepNo) {
    switch (stepNo) {
        case 2: case 4: return {3, 3};
        case 5: return {1, 1};
        default: return {};
    }
}

engine::Vector2 DemoManager::BoxPosition(int stepNo) {
    switch (stepNo) {
        case 2: case 4: case 5: return {0, 2};
        case 3: return {-4.8f, 0};
        default: return {0, 0};
    }
}

void DemoManager::Init() {
    step = FirstStep(GameManager::Instance()->selectedLevel);
    ShowStep();
}

void DemoManager::ShowStep() {
    if (handAnimator) handAnimator->object().SetActive(true);
    SetAnimation(step);
}

void DemoManager::ResetAllBoolInAnimator() {
    if (!handAnimator) return;
    for (const char* name : {"1", "2", "3", "4", "5"}) handAnimator->SetBool(name, false);
}

void DemoManager::SetAnimation(int no) {
    // Clears the previous step's flag first, so that two gestures are not switched on together.
    ResetAllBoolInAnimator();
    if (handAnimator) handAnimator->SetBool(std::to_string(no), true);
    if (hintBox) {
        if (engine::Object* label = hintBox->FindChild("text"))
            if (auto* t = label->GetComponent<engine::Text>()) t->text = "Hint " + HintNo(no);
        engine::Vector2 p = BoxPosition(no);
        hintBox->SetLocalPosition({p.x, p.y, 0});
        hintBox->SetActive(true);
    }
    StartRoutine(TurnOffDemoObjectsWithDelay(step));
}

engine::Routine DemoManager::TurnOffDemoObjectsWithDelay(int lastStep) {
    co_await engine::Seconds{3.2};
    // A timer left over from an earlier step finds the number changed and leaves the newer hint on
    // show.
    if (step == lastStep) TurnOffDemoObjects();
    co_await engine::NextFrame{};
}

void DemoManager::TurnOffDemoObjects() {
    if (handAnimator) handAnimator->object().SetActive(false);
    if (hintBox) hintBox->SetActive(false);
}

void DemoManager::CharacterMoved(Character* character) {
    if (step == 0 || !character || character->GetCharacterType() != CharacterType::thief) return;
    std::vector<int> target = DemoSteps(step);
    // Steps 1 and 3 wait for no square, so a move never advances them.
    if (target.empty()) return;
    const auto& pos = character->CharacterPosition();
    if (pos[0] != target[0] || pos[1] != target[1]) return;
    NextStep();
}

void DemoManager::SpecialCaseForCop(Character* character) {
    if (!character || GameManager::Instance()->selectedLevel != 3) return;
    const auto& pos = character->CharacterPosition();
    // The first character placed on (3,3) is remembered; after that, a position of (0,0), which
    // running off the board sets, brings up the next step.
    if (!demo3Cop) {
        std::vector<int> target = DemoSteps(4);
        if (pos[0] == target[0] && pos[1] == target[1]) demo3Cop = character;
        return;
    }
    if (pos[0] == 0 && pos[1] == 0) NextStep();
}

void DemoManager::NextStep() {
    // Step 5 is the last, so reaching its target (1,1) changes nothing.
    if (step > 4) return;
    ++step;
    ShowStep();
}

void DemoManager::ToggleDemoItems(bool flag) {
    for (std::size_t i = 0; i < object().ChildCount(); ++i) object().Child(i)->SetActive(flag);
}

}  // namespace Heistgrid
