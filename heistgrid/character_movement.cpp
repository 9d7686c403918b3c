/*
 * Turns a swipe on this object into a slide across the board. CharacterSwiped filters the swipe
 * event, Move checks the input gate, and StartMoving runs the slide as a coroutine that waits for
 * MoveToNextTile once per crossed tile. The slide ends at rest, with the win test, or in
 * ExitTheTile. The GameManager's currentState is closed while the slide runs and reopened on both
 * paths.
 */
#include "heistgrid/character_movement.h"

#include <algorithm>

#include "heistgrid/character.h"
#include "heistgrid/demo_manager.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/swipe_detection.h"
#include "heistgrid/tile_script.h"
#include "platform/core/engine.h"

using Heistgrid::BoardPosition;
using Heistgrid::Directions;
using Heistgrid::GameManager;
using Heistgrid::SlideRule;
using Heistgrid::TileScript;

void CharacterMovement::OnCreate() {
    swipeDetection = engine().FindFirst<SwipeDetection>();
    myCharacter = object().GetComponent<Character>();
}

void CharacterMovement::OnEnable() {
    if (swipeDetection) swipeDetection->OnPlayerSwipe.Subscribe(this, &CharacterMovement::CharacterSwiped);
}

void CharacterMovement::OnDisable() {
    if (swipeDetection) swipeDetection->OnPlayerSwipe.Unsubscribe(this, &CharacterMovement::CharacterSwiped);
}

void CharacterMovement::CharacterSwiped(engine::Object* objectSwiped, Directions direction) {
    if (objectSwiped == &object()) Move(direction);
}

void CharacterMovement::Move(Directions direction) {
    auto* gm = GameManager::Instance();
    if (isMoving || !gm->AcceptsMoves()) return;
    // A character that ran off the board has no tile to slide from; such a swipe means nothing.
    if (myCharacter->CharacterPosition() == BoardPosition{0, 0}) return;
    if (gm->demoManager) gm->demoManager->TurnOffDemoObjects();
    StartRoutine(StartMoving(direction));
}

engine::Routine CharacterMovement::StartMoving(Directions direction) {
    isMoving = true;
    GameManager::Instance()->currentState = State::notTakingInput;
    // The rule decides the whole slide at its start: nothing else moves on the board meanwhile.
    const SlideRule::Outcome slide = GameManager::Instance()->Slide(*myCharacter, direction);
    // Recorded before the first tile is crossed, because the undo record takes the character's
    // current tile, which must still be the one it started from.
    AddSetpToPathCovered(slide, direction);
    for (const BoardPosition& p : slide.crossed) {
        engine::Ref<TileScript> next = GameManager::Instance()->GetTile(p[0], p[1]);
        if (!next) break;
        // Cleared before the routine starts, otherwise the true left by the previous tile would
        // end the wait at once.
        isStepCompleted = false;
        myCharacter->SetCharacterAnimation(direction);
        StartRoutine(MoveToNextTile(next));
        co_await engine::Until{[this] { return isStepCompleted; }};
    }
    if (slide.kind == SlideRule::Outcome::Kind::RanOff) {
        StartRoutine(ExitTheTile(direction, 1));
        isMoving = false;
        co_await engine::NextFrame{};
        co_return;
    }
    // Must come before the win check, whose own "right" trigger would otherwise be followed by
    // "none".
    SetCharacterToDefaultState();
    CheckIfGameCompleted(slide);
    auto* gm = GameManager::Instance();
    gm->currentState = State::isTakingInput;
    if (gm->demoManager) gm->demoManager->CharacterMoved(myCharacter.Get());
}

engine::Routine CharacterMovement::MoveToNextTile(engine::Ref<TileScript> targetTile) {
    if (TileScript* current = myCharacter->GetCurrentTile()) current->isSomeonePresent = false;
    const engine::Vector3 target = targetTile->object().position();
    // Ends only on exact equality, so it relies on MoveTowards landing on the target rather than
    // passing it.
    while (object().position() != target) {
        object().SetPosition(engine::Vector3::MoveTowards(object().position(), target, MoveSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    // The position changes only on arrival; until then GetCurrentTile still looks up the tile
    // being left.
    myCharacter->CharacterPosition() = targetTile->identifier;
    targetTile->isSomeonePresent = true;
    isStepCompleted = true;
}

engine::Routine CharacterMovement::ExitTheTile(Directions direction, int factor) {
    isMoving = true;
    auto* gm = GameManager::Instance();
    // This also runs after a win, when isGameFinished is already set and the exit must not count
    // as a loss. A cop running off does not lose the level.
    if (!gm->isGameFinished && myCharacter->myCharacter == CharacterType::thief) gm->GameLost();
    gm->currentState = State::isTakingInput;
    // The tile is freed before the position becomes (0,0), since the lookup uses that position.
    if (TileScript* current = myCharacter->GetCurrentTile()) current->isSomeonePresent = false;
    myCharacter->SetCharacterPosition(0, 0);
    float elapsed = 0;
    const float duration = 5;
    const engine::Vector3 start = object().position();
    const engine::Vector3 destination = start + DirectionToVector(direction) * (10.0f * static_cast<float>(factor));
    myCharacter->SetCharacterAnimation(direction);
    while (elapsed <= duration) {
        elapsed += engine::Time::deltaTime();
        // With MoveSpeed 10 and duration 5 this is elapsed / factor: factor 1 covers 10 units in 1
        // second, factor 2 covers 20 units in 2 seconds. After that t stays at 1 until the 5
        // seconds are over.
        float t = std::clamp(elapsed * MoveSpeed / (2.0f * static_cast<float>(factor)) / duration, 0.0f, 1.0f);
        object().SetPosition({start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t, 0});
        co_await engine::NextFrame{};
    }
}

void CharacterMovement::AddSetpToPathCovered(const SlideRule::Outcome& slide, Directions direction) {
    if (!slide.IsStep()) return;
    auto* gm = GameManager::Instance();
    gm->AddStep(&object(), direction, myCharacter->GetCurrentTile());
    gm->IncreaseStepCount();
}

void CharacterMovement::CheckIfGameCompleted(const SlideRule::Outcome& slide) {
    if (!slide.thiefWon) return;
    // GameWin sets isGameFinished, which ExitTheTile tests, so it has to run first.
    GameManager::Instance()->GameWin();
    StartRoutine(ExitTheTile(Directions::right, 2));
    // Fired directly, because SetCharacterAnimation ignores the thief.
    if (myCharacter->myAnimator) myCharacter->myAnimator->SetTrigger("right");
}

void CharacterMovement::SetCharacterToDefaultState() {
    isMoving = false;
    isAnimating = false;
    if (myCharacter && myCharacter->myAnimator) myCharacter->myAnimator->SetTrigger("none");
}

engine::Vector3 CharacterMovement::DirectionToVector(Directions direction) {
    switch (direction) {
        case Directions::left: return {-1, 0, 0};
        case Directions::up: return {0, 1, 0};
        case Directions::right: return {1, 0, 0};
        case Directions::down: return {0, -1, 0};
        default: return {0, 0, 0};
    }
}
