#include "combtrail/game_manager.h"

#include <algorithm>
#include <limits>

#include "combtrail/bee.h"
#include "combtrail/demo_manager.h"
#include "combtrail/directional_arrows.h"
#include "combtrail/game_constants.h"
#include "combtrail/grid_manager.h"
#include "combtrail/tile_script.h"
#include "combtrail/ui_manager.h"
#include "common/analytics_events.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"
#include "platform/ui/announcer.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/text.h"
#include "platform/services/app_settings.h"

namespace Combtrail {

using engine::Storage;

namespace {
constexpr int kWinHoney = 10;
// Asking needs 10 honey but taking costs 5: from 12 a hint leaves 7, too few for the next until a
// win adds 10.
constexpr int kHintNeeds = 10;
constexpr int kHintCosts = 5;
}  // namespace

int GameManager::SelectedLevel() { return Storage::GetInt(GameConstants::selectedLevel, 1); }
void GameManager::SetSelectedLevel(int value) { Storage::SetInt(GameConstants::selectedLevel, value); }
// Honey is a count of bottles: a negative stored value (a damaged store) counts as none.
int GameManager::HoneyCount() { return std::max(0, Storage::GetInt(GameConstants::honeyCount, 0)); }

void GameManager::SetHoneyCount(int value) {
    Storage::SetInt(GameConstants::honeyCount, value);
    if (UIManager* ui = UIManager::Instance()) ui->UpdateHoneyCount();
}

void GameManager::AddHoney(int amount) {
    // Stops at the largest count the store holds instead of wrapping, and never goes below none.
    const long long sum = static_cast<long long>(HoneyCount()) + amount;
    SetHoneyCount(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

void GameManager::OnCreate() {
    _instance = this;
    // Found on this same object, so hiding the tutorial's object hides the controller's too.
    demoManager = object().GetComponent<DemoManager>();
}

void GameManager::OnStart() {
    levelReady_ = gridManager && gridManager->Init();
    // A level that could not be built is not played: no arrows, no end, no events.
    if (!levelReady_ || !bee) return;
    if (!hintOffered_)
        if (UIManager* ui = UIManager::Instance()) ui->PutHintOutOfUse();
    ShowDirectionalArrows(bee->BeeCurrentTile());
    if (demoManager) {
        demoManager->Init();
        if (SelectedLevel() == 1) demoManager->ShowDemo();
    }
    CheckIfHintTaken();
}

void GameManager::CheckIfHintTaken() {
    const bool taken = Storage::GetInt(GameConstants::takenHint, 0) == 1;
    if (taken) Storage::SetInt(GameConstants::takenHint, 0);
    // A solution that does not win is never played: the player plays the level by hand.
    if (!taken || !hintOffered_) {
        AnalyticsEvents::SendLevelStartEvent(SelectedLevel());
        return;
    }
    StartRoutine(StartSolution());
    if (UIManager* ui = UIManager::Instance(); ui && ui->nonClickableFilm) ui->nonClickableFilm->SetActive(true);
    AnalyticsEvents::SendHintTakenEvent(SelectedLevel());
}

void GameManager::ShowDirectionalArrows(int box) {
    if (!gridManager) return;
    const std::vector<Directions> ways = gridManager->board.Arrows(box);
    for (Directions d : ways) {
        // Each arrow is drawn on the box it leads to.
        const auto& arrow = arrows[static_cast<std::size_t>(d)];
        TileScript* to = gridManager->Tile(gridManager->board.Neighbour(box, d).value_or(-1));
        if (!arrow || !to) continue;
        arrow->object().SetPosition(to->object().position());
        arrow->object().SetActive(true);
    }
    if (!ways.empty()) return;
    // No move left: the level is over. The delayed win survives hiding the tutorial's object.
    if (demoManager) demoManager->object().SetActive(false);
    if (HasPlayerWon()) {
        levelWon_ = true;
        if (rewardAd) rewardAd->ShowAd();
        Invoke(&GameManager::GameWin, 1.0);
    } else {
        engine::Announcer::Say(engine(), "Level " + std::to_string(SelectedLevel()) + " lost: the bee has no way on.");
        if (UIManager* ui = UIManager::Instance(); ui && ui->GameLooseUI) ui->GameLooseUI->SetActive(true);
        Play(popupSound);
        engine::AppSettings::Outcome(engine());
    }
}

bool GameManager::HasPlayerWon() const { return gridManager && gridManager->board.OpenCount() == 0; }

void GameManager::GameWin() {
    UIManager* ui = UIManager::Instance();
    std::string text;
    if (ui && ui->nonClickableFilm && ui->nonClickableFilm->activeSelf()) {
        text = "New level unlocked!";
    } else {
        AddHoney(kWinHoney);
        text = "Awsome!\nyou have been awarded\n10 honey bottles";
    }
    if (ui && ui->winText) ui->winText->text = text;
    const int level = SelectedLevel();
    engine::Announcer::Say(engine(), "Level " + std::to_string(level) + " won.");
    Storage::SetInt(GameConstants::levelStatus + std::to_string(level + 1), 1);
    Play(winSound);
    engine::AppSettings::Outcome(engine());
    if (ui && ui->GameWinUI) ui->GameWinUI->SetActive(true);
    AnalyticsEvents::SendLevelFinishEvent(level);
}

void GameManager::HideDirectionalArrows() {
    for (auto& a : arrows) {
        if (!a) continue;
        a->ToggleHighlighter(false);
        a->object().SetActive(false);
    }
}

void GameManager::ArrowClicked(Directions direction) {
    if (!bee || !gridManager) return;
    // Only a move that enters a box is a move (a tapped arrow always does; a solution that does not
    // fit its level would otherwise leave the bee without arrows).
    if (bee->IsMoving() || gridManager->board.Flight(bee->BeeCurrentTile(), direction).empty()) return;
    if (demoManager && demoManager->CheckIfDemoStepAvailable(direction)) return;
    Play(clickSound);
    if (demoManager && demoManager->demoPopup) demoManager->demoPopup->SetActive(false);
    HideDirectionalArrows();
    bee->StartRoutine(bee->CalculateBeeForwardPath(direction));
}

void GameManager::Undo() {
    // A won level stays won: the second before its popup is no time to take moves back.
    if (levelWon_ || !bee || bee->IsMoving() || bee->totalPathCovered.empty()) return;
    HideDirectionalArrows();
    bee->StartRoutine(bee->CalculateBeeBackwardPath());
}

void GameManager::Hint() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !hintOffered_) return;
    if (HoneyCount() < kHintNeeds) {
        if (ui->notEnoughHoneyPopup) ui->notEnoughHoneyPopup->SetActive(true);
        return;
    }
    if (ui->hintPopup) ui->hintPopup->SetActive(true);
    Play(popupSound);
}

void GameManager::TakeHint() {
    if (!hintOffered_) return;
    AddHoney(-kHintCosts);
    Storage::SetInt(GameConstants::takenHint, 1);
    engine().Reload();
}

engine::Routine GameManager::StartSolution() {
    co_await engine::Seconds{1.0};
    while (!solution.empty()) {
        const Directions d = solution.front();
        solution.pop_front();
        ArrowClicked(d);
        // ArrowClicked ignores a press during a flight, so going on early would pop the next step
        // and lose it.
        co_await engine::Until{[this] { return !bee || !bee->IsMoving(); }};
        co_await engine::Seconds{0.5};
    }
}

void GameManager::Play(const std::string& clip) {
    if (audioPlayer && !clip.empty()) audioPlayer->PlayOneShot(clip);
}

}  // namespace Combtrail
