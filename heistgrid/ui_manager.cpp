/*
 * Drives the play screen's panels and texts from the state held in GameManager and Storage. When a
 * level is loaded, OnStart shows the loader, sets the state to notTakingInput and starts the
 * Loading routine, which fills the bar and then swaps it for the continue button. TurnOffLoader
 * ends that phase and lets input in again. The remaining methods write counters, results and
 * popups.
 */
#include "heistgrid/ui_manager.h"

#include "heistgrid/demo_manager.h"
#include "heistgrid/game_constants.h"
#include "heistgrid/game_manager.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Heistgrid {

using engine::Storage;

namespace {
// An unset reference is skipped, so callers need not test each one.
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void UIManager::OnStart() {
    if (GameManager::Instance()->HasLevel()) TurnOnLoader();
}

void UIManager::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (input && input->IsBackPressedThisFrame()) Show(quitPopup, true);
}

// Levels are numbered in one run across difficulties, and this turns that number into the one
// shown within a difficulty. With difficulty 3, selected level 65 shows as 5; with difficulty 2,
// level 31 shows as 1.
int UIManager::GetLevelNo() const {
    int level = GameManager::Instance()->selectedLevel;
    int difficulty = Storage::GetInt(GameConstants::difficultyLevel, 0);
    if (difficulty == 3) return level - 60;
    if (difficulty == 2) return level - 30;
    return level;
}

void UIManager::TurnOnLoader() {
    Show(loaderObj, true);
    if (loaderObj)
        if (engine::Object* label = loaderObj->FindChild("LevelNo"))
            if (auto* t = label->GetComponent<engine::Text>()) t->text = "Level:" + std::to_string(GetLevelNo());
    GameManager::Instance()->currentState = State::notTakingInput;
    StartRoutine(Loading());
}

engine::Routine UIManager::Loading() {
    for (;;) {
        // Tested on each pass, because the routine resumes a frame later and uses the reference
        // again.
        if (!loaderFill) co_return;
        if (loaderFill->fillAmount() == 1.0f) {
            Show(loaderBar, false);
            Show(continueBtn, true);
            co_return;
        }
        // Each frame adds its share of kLoadingDuration, so the speed does not depend on the frame
        // rate: a frame of 0.02 seconds adds 0.02 of the bar.
        loaderFill->SetFillAmount(loaderFill->fillAmount() + engine::Time::deltaTime() / kLoadingDuration);
        co_await engine::NextFrame{};
    }
}

void UIManager::TurnOffLoader() {
    Show(loaderObj, false);
    auto* gm = GameManager::Instance();
    // Input is switched on before the demo's Init, so whatever state Init sets is not overwritten
    // here.
    gm->currentState = State::isTakingInput;
    if (gm->demoManager) gm->demoManager->Init();
}

void UIManager::UpdateStepCount(int stepsCount) { SetText(currentStepsCount, std::to_string(stepsCount)); }

void UIManager::SetTargetStepsCount(int stepCount) {
    GameManager::Instance()->targetScore = stepCount;
    SetText(targetStepsCount, std::to_string(stepCount));
}

void UIManager::SetStars(int amount) {
    // Saved before the starsObj test, so the result is kept even when there are no stars to draw.
    // The key uses the running level number, not the one from GetLevelNo.
    Storage::SetInt(GameConstants::LevelKey(GameConstants::starsGot, GameManager::Instance()->selectedLevel), amount);
    if (!starsObj) return;
    // Fills from the first child on: an amount of 2 changes children 0 and 1 and leaves the others
    // as they are. A child without an image still uses up one star.
    for (std::size_t i = 0; i < starsObj->ChildCount() && amount > 0; ++i, --amount)
        if (auto* img = starsObj->Child(i)->GetComponent<engine::Image>()) img->sprite = starWinImg;
}

void UIManager::SetWinScore() {
    auto* gm = GameManager::Instance();
    const int steps = gm->stepCount;
    const int best = gm->HighScore();
    const std::string stepsText = std::to_string(steps) + " Steps";
    SetText(yourSoreText, stepsText);
    // Fewer steps are better, and a best of 0 means no result yet. With a best of 12, 10 steps
    // replace it, while 12 steps only equal it and do not count as new.
    if (best == 0 || steps < best) {
        gm->SetHighScore(steps);
        SetText(highScoreText, stepsText);
        Show(newHighScore, true);
    } else {
        SetText(highScoreText, std::to_string(best) + " Steps");
        Show(newHighScore, false);
    }
}

void UIManager::ShowGameWinScreen() {
    // After the last level there is no next one to offer.
    const bool more = GameManager::Instance()->selectedLevel < GameConstants::lastLevel;
    Show(nextLevelBtn, more);
    Show(allLevelsDone, !more);
    Show(gameWinPopup, true);
}

void UIManager::ShowGameLooseScreen() { Show(gameLoosePopup, true); }

void UIManager::HintClicked() {
    // Chooses the text and buttons first, so the popup opens with today's answer.
    CanTakeHint();
    Show(hintPopup, true);
}

void UIManager::CanTakeHint() {
    if (GameManager::Instance()->CanTakeHint()) {
        SetText(hintTextField, "You have only 1 hint for today.\nOnly one hint is given for a day.");
        Show(canTakeHintBtns, true);
        Show(cantTakeHintBtns, false);
    } else {
        SetText(hintTextField, "Sorry! you have\nno more hints for today.");
        Show(canTakeHintBtns, false);
        Show(cantTakeHintBtns, true);
    }
}

}  // namespace Heistgrid
