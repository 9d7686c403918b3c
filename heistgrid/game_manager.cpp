/*
 * Runs one level from the stored level number to its win or loss. CharacterMovement asks Slide for
 * the outcome of a swipe, records it with AddStep and IncreaseStepCount, and calls GameWin or
 * GameLost at the end; results go to storage and to the UIManager. Undo pops those records, newest
 * first. currentState is shared with CharacterMovement: whichever routine moves a character closes
 * it first and must reopen it when done.
 */
#include "heistgrid/game_manager.h"

#include <algorithm>

#include "common/analytics_events.h"
#include "heistgrid/character.h"
#include "heistgrid/character_movement.h"
#include "heistgrid/game_constants.h"
#include "heistgrid/solution.h"
#include "heistgrid/tile_script.h"
#include "heistgrid/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"
#include "platform/ui/announcer.h"
#include "platform/services/calendar.h"
#include "platform/services/rewarded_ad.h"
#include "platform/services/app_settings.h"

namespace Heistgrid {

using engine::Storage;

void GameManager::OnCreate() {
    currentState = State::notTakingInput;
    selectedLevel = Storage::GetInt(GameConstants::selectedLevel, 1);
    if (!GameConstants::IsLevel(selectedLevel)) {
        // No such level (an older run stored one past the last): back to the level list, not an empty board.
        hasLevel_ = false;
        demoManager.Reset();
        engine().LoadPrevious();
        return;
    }
    AnalyticsEvents::SendLevelStartEvent(selectedLevel);
    // With the reference dropped, the null checks in Character and CharacterMovement skip the
    // tutorial from level 4 on.
    if (selectedLevel >= 4) demoManager.Reset();
}

// A negative stored best (a damaged store) counts as none: 0, so the next win is a record.
int GameManager::HighScore() const {
    return std::max(0, Storage::GetInt(GameConstants::LevelKey(GameConstants::highScore, selectedLevel), 0));
}

void GameManager::SetHighScore(int value) {
    // For level 12 the key is "high_score12".
    Storage::SetInt(GameConstants::LevelKey(GameConstants::highScore, selectedLevel), value);
}

void GameManager::RestartLevel() { engine().Reload(); }

void GameManager::Quit() { engine().LoadPrevious(); }

void GameManager::NextLevel() {
    if (selectedLevel >= GameConstants::lastLevel) return;  // the last level has no next one
    // Written before the restart, because OnCreate takes the level from storage.
    Storage::SetInt(GameConstants::selectedLevel, selectedLevel + 1);
    RestartLevel();
}

void GameManager::IncreaseStepCount() {
    ++stepCount;
    UIManager::Instance()->UpdateStepCount(stepCount);
}

void GameManager::GameWin() {
    AnalyticsEvents::SendLevelFinishEvent(selectedLevel);
    if (coin) engine().Destroy(coin.Get());
    isGameFinished = true;
    engine::AppSettings::Outcome(engine());
    SetStars();
    PlayAudio(coinColletSound);
    CheckForRateUs();
    // Status 0 on the next level means it is being unlocked for the first time, and the cleared
    // count moves only then: replaying level 5 with level 6 open leaves it alone. The test must
    // precede the write of 1 below. A win of level 92 writes no status for 93.
    const std::string nextStatus = GameConstants::LevelKey(GameConstants::levelStatus, selectedLevel + 1);
    if (Storage::GetInt(nextStatus, 0) == 0) GameConstants::SetLevelsCleared(selectedLevel);
    if (selectedLevel < GameConstants::lastLevel) Storage::SetInt(nextStatus, 1);
    UIManager::Instance()->SetWinScore();
    Invoke(&GameManager::ShowWinScreen, 1.0);
}

void GameManager::SetStars() {
    // With a targetScore of 7, up to 7 steps give 3 stars, 8 give 2 and 9 or more give 1. Undone
    // moves still count, as does each undo.
    int stars = 1;
    if (stepCount <= targetScore)
        stars = 3;
    else if (stepCount == targetScore + 1)
        stars = 2;
    UIManager::Instance()->SetStars(stars);
    engine::Announcer::Say(engine(), "Level " + std::to_string(selectedLevel) + " won with " + std::to_string(stars) +
                                         (stars == 1 ? " star" : " stars") + " in " + std::to_string(stepCount) +
                                         (stepCount == 1 ? " step." : " steps."));
}

void GameManager::CheckForRateUs() {
    // Asks after levels 10, 20 and so on up to 90, as long as the stored value is 0.
    if (selectedLevel % 10 == 0 && Storage::GetInt(GameConstants::rateus, 0) == 0 && rateUsPopup) rateUsPopup->SetActive(true);
}

void GameManager::ShowWinScreen() {
    if (selectedLevel % 5 == 0 && rewardAd) rewardAd->ShowAd();
    UIManager::Instance()->ShowGameWinScreen();
    PlayAudio(popupSound);
}

void GameManager::GameLost() {
    isGameLost = true;
    engine::AppSettings::Outcome(engine());
    engine::Announcer::Say(engine(), "Level " + std::to_string(selectedLevel) + " lost: the thief ran off the board.");
    Invoke(&GameManager::LooseGame, 1.0); }

void GameManager::LooseGame() { UIManager::Instance()->ShowGameLooseScreen(); }

void GameManager::PlayAudio(const std::string& clip) {
    if (audioPlayer) audioPlayer->PlayOneShot(clip);
}

void GameManager::AddCharacter(Character* character) {
    // The rule knows the thief as the first character.
    if (character->myCharacter == CharacterType::thief)
        characters.insert(characters.begin(), character);
    else
        characters.push_back(character);
}

SlideRule::Outcome GameManager::Slide(const Character& who, Directions direction) const {
    std::vector<BoardPosition> positions;
    int swiped = -1;
    for (const auto& c : characters) {
        // The index is taken before the push, so it matches the character's own place in
        // positions. An empty reference still adds (0,0) to keep the order of characters; swiped
        // stays -1 if who is not among them.
        if (c.Get() == &who) swiped = static_cast<int>(positions.size());
        positions.push_back(c ? c->myPosition : BoardPosition{0, 0});
    }
    const BoardPosition coin = coinTile ? coinTile->identifier : BoardPosition{0, 0};
    return SlideRule::Slide(board, positions, swiped, direction, coin);
}

// Finds the tile by object names: (3,4) is the child "4" of the grid's child "3". Gives nullptr
// without a grid or a match, so callers test the result.
TileScript* GameManager::GetTile(int rowNo, int colNo) const {
    if (!grid) return nullptr;
    const std::string rowName = std::to_string(rowNo);
    const std::string colName = std::to_string(colNo);
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
        engine::Object* row = grid->Child(i);
        if (row->name() != rowName) continue;
        for (std::size_t j = 0; j < row->ChildCount(); ++j)
            if (row->Child(j)->name() == colName) return row->Child(j)->GetComponent<TileScript>();
        return nullptr;  // later rows of the same name are not searched
    }
    return nullptr;
}

// ---------------------------------------------------------------- undo

void GameManager::AddStep(engine::Object* character, Directions direction, TileScript* lastTile) {
    totalPathCovered.push_back({character, direction, lastTile});
}

void GameManager::Undo() { RevertMove(); }

void GameManager::RevertMove() {
    // A won level is over: nothing more is counted. A lost one can be taken back.
    if (totalPathCovered.empty() || currentState == State::notTakingInput || isGameFinished) return;
    // Closed until UndoMovement ends, so no swipe or second undo can start while the character
    // travels back.
    currentState = State::notTakingInput;
    // Copied, not referenced, since pop_back destroys the element.
    UndoRecord record = totalPathCovered.back();
    totalPathCovered.pop_back();
    StartRoutine(UndoMovement(record.character, record.direction, record.lastTile));
}

engine::Routine GameManager::UndoMovement(engine::Ref<engine::Object> character, Directions direction,
                                          engine::Ref<TileScript> targetTile) {
    // An undo costs a step and does not take back the one it reverts: two slides and one undo show
    // 3.
    IncreaseStepCount();
    if (!character || !targetTile) {
        // The record outlived its character or tile (never in a level of one screen); nothing to move.
        currentState = State::isTakingInput;
        co_return;
    }
    engine::Ref<CharacterMovement> movement = character->GetComponent<CharacterMovement>();
    engine::Ref<Character> who = character->GetComponent<Character>();
    // Read before the position changes; it may be null for a character that ran off the board.
    TileScript* current = who->GetCurrentTile();
    who->SetCharacterAnimation(direction);
    if (current) current->isSomeonePresent = false;
    const engine::Vector3 target = targetTile->object().position();
    // Goes straight to the starting tile at the speed of a slide, without stopping at the tiles
    // between.
    while (character->position() != target) {
        character->SetPosition(engine::Vector3::MoveTowards(character->position(), target, 10.0f * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    movement->SetCharacterToDefaultState();
    who->SetCharacterPosition(targetTile->identifier[0], targetTile->identifier[1]);
    targetTile->isSomeonePresent = true;
    // Only the thief's return ends the loss, after which AcceptsMoves can allow swipes again.
    if (who->myCharacter == CharacterType::thief) isGameLost = false;
    currentState = State::isTakingInput;
}

// ---------------------------------------------------------------- hints

bool GameManager::CanTakeHint() const {
    const std::string stored = Storage::GetString(GameConstants::lastHintTaken, "");
    int seconds = 0;
    // Text that does not parse becomes the minimum date, which is not today, so the hint is
    // allowed.
    engine::Date last = engine::Calendar::Parse(stored, &seconds).value_or(engine::Calendar::MinValue());
    return !(last == engine::Calendar::Today() && seconds == 0);
}

void GameManager::ShowHint() {
    // CanTakeHint reads this date back, so the hint counts as taken even when solution is empty.
    Storage::SetString(GameConstants::lastHintTaken, engine::Calendar::Format(engine::Calendar::Today()));
    AnalyticsEvents::SendHintTakenEvent(selectedLevel);
    if (solution) StartRoutine(solution->InplementSolution());
}

}  // namespace Heistgrid
