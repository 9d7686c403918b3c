/*
 * Turns a swipe on this object into a slide made of coroutines: Move checks whether a slide may
 * start, StartMoving picks tile after tile, MoveToNextTile glides to each one, and ExitTheTile
 * carries the character off the board. The input state in GameManager is closed when a slide
 * starts and opened again when it stops or runs off. Each next tile is chosen from the character's
 * board position and the tiles' occupancy flags, so both must be up to date before the next
 * lookup.
 */
#include "heistgrid/character_movement.h"

#include <algorithm>

#include "heistgrid/character.h"
#include "heistgrid/demo_manager.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/swipe_detection.h"
#include "heistgrid/tile_script.h"
#include "platform/core/engine.h"

using Heistgrid::GameManager;
using Heistgrid::TileScript;

namespace {
// Steps are {row, column} and rows grow downwards, so up is row -1 here but +y in
// DirectionToVector.
Heistgrid::BoardPosition GridStep(Directions d) {
    switch (d) {
        case Directions::left: return {0, -1};
        case Directions::up: return {-1, 0};
        case Directions::right: return {0, 1};
        case Directions::down: return {1, 0};
        default: return {0, 0};
    }
}
}  // namespace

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
    if (myCharacter->CharacterPosition() == Heistgrid::BoardPosition{0, 0}) return;
    if (gm->demoManager) gm->demoManager->TurnOffDemoObjects();
    StartRoutine(StartMoving(myCharacter->CharacterPosition(), direction));
}

// Looks one tile ahead each time: sliding right from (2,1) with a character on (2,4), the loop
// runs twice and stops on (2,3).
engine::Routine CharacterMovement::StartMoving(Heistgrid::BoardPosition pos, Directions direction) {
    isMoving = true;
    GameManager::Instance()->currentState = State::notTakingInput;
    engine::Ref<TileScript> next = GetNextTile(pos, direction);
    // Running off from the very first tile still counts as a step; it is added before ExitTheTile
    // resets the position, while the current tile can still be found.
    if (!next) {
        auto* gm = GameManager::Instance();
        gm->AddStep(&object(), direction, myCharacter->GetCurrentTile());
        gm->IncreaseStepCount();
        StartRoutine(ExitTheTile(direction, 1));
        isMoving = false;
        co_await engine::NextFrame{};
        co_return;
    }
    // Called once before the glide, while the current tile is still the starting one: a slide over
    // several tiles adds one step, a swipe blocked at once adds none.
    AddSetpToPathCovered(next.Get(), direction);
    while (!IsSomeoneAlreadyPresentOnTile(next.Get())) {
        isStepCompleted = false;
        myCharacter->SetCharacterAnimation(direction);
        StartRoutine(MoveToNextTile(next));
        // MoveToNextTile raises this flag last, after position and occupancy are written, so the
        // lookup below starts from the tile just reached.
        co_await engine::Until{[this] { return isStepCompleted; }};
        next = GetNextTile(myCharacter->CharacterPosition(), direction);
        if (!next) {
            StartRoutine(ExitTheTile(direction, 1));
            isMoving = false;
            co_await engine::NextFrame{};
            co_return;
        }
    }
    // Reached only when an occupied tile ends the slide, so a thief that merely passes over the
    // coin tile does not win.
    SetCharacterToDefaultState();
    CheckIfGameCompleted(myCharacter->GetCurrentTile());
    auto* gm = GameManager::Instance();
    gm->currentState = State::isTakingInput;
    if (gm->demoManager) gm->demoManager->CharacterMoved(myCharacter.Get());
}

engine::Routine CharacterMovement::MoveToNextTile(engine::Ref<TileScript> targetTile) {
    if (TileScript* current = myCharacter->GetCurrentTile()) current->isSomeonePresent = false;
    const engine::Vector3 target = targetTile->object().position();
    // The exact comparison relies on MoveTowards returning the target itself once it is within
    // reach.
    while (object().position() != target) {
        object().SetPosition(engine::Vector3::MoveTowards(object().position(), target, MoveSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    // Written in place rather than through SetCharacterPosition, so SpecialCaseForCop does not run
    // for tiles crossed during a slide.
    myCharacter->CharacterPosition() = targetTile->identifier;
    targetTile->isSomeonePresent = true;
    isStepCompleted = true;
}

engine::Routine CharacterMovement::ExitTheTile(Directions direction, int factor) {
    isMoving = true;
    auto* gm = GameManager::Instance();
    // The winning thief leaves through here too, so isGameFinished must already be set by then, or
    // the win would also count as a loss.
    if (!gm->isGameFinished && myCharacter->myCharacter == CharacterType::thief) gm->GameLost();
    gm->currentState = State::isTakingInput;
    // The tile is looked up from the board position, so it has to be freed before the position
    // becomes (0,0).
    if (TileScript* current = myCharacter->GetCurrentTile()) current->isSomeonePresent = false;
    myCharacter->SetCharacterPosition(0, 0);
    float elapsed = 0;
    const float duration = 5;
    const engine::Vector3 start = object().position();
    const engine::Vector3 destination = start + DirectionToVector(direction) * (10.0f * static_cast<float>(factor));
    myCharacter->SetCharacterAnimation(direction);
    while (elapsed <= duration) {
        elapsed += engine::Time::deltaTime();
        // Factor 1 covers 10 units in 1 second and factor 2 covers 20 in 2, so the speed equals
        // MoveSpeed either way; the clamp then holds the destination until the 5 seconds are over.
        float t = std::clamp(elapsed * MoveSpeed / (2.0f * static_cast<float>(factor)) / duration, 0.0f, 1.0f);
        object().SetPosition({start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t, 0});
        co_await engine::NextFrame{};
    }
}

TileScript* CharacterMovement::GetNextTile(const Heistgrid::BoardPosition& pos, Directions direction) const {
    auto step = GridStep(direction);
    return GameManager::Instance()->GetTile(pos[0] + step[0], pos[1] + step[1]);
}

void CharacterMovement::AddSetpToPathCovered(TileScript* nextTile, Directions direction) {
    if (IsSomeoneAlreadyPresentOnTile(nextTile)) return;
    auto* gm = GameManager::Instance();
    gm->AddStep(&object(), direction, myCharacter->GetCurrentTile());
    gm->IncreaseStepCount();
}

void CharacterMovement::CheckIfGameCompleted(TileScript* tile) {
    auto* gm = GameManager::Instance();
    if (!tile || tile != gm->coinTile.Get() || myCharacter->myCharacter != CharacterType::thief) return;
    gm->GameWin();
    StartRoutine(ExitTheTile(Directions::right, 2));
    // Set directly on the animator because SetCharacterAnimation ignores the thief.
    if (myCharacter->myAnimator) myCharacter->myAnimator->SetTrigger("right");
}

void CharacterMovement::SetCharacterToDefaultState() {
    isMoving = false;
    // Lets SetCharacterAnimation fire again on the next slide.
    isAnimating = false;
    if (myCharacter && myCharacter->myAnimator) myCharacter->myAnimator->SetTrigger("none");
}

bool CharacterMovement::IsSomeoneAlreadyPresentOnTile(TileScript* tile) const { return tile && tile->isSomeonePresent; }

engine::Vector3 CharacterMovement::DirectionToVector(Directions direction) {
    switch (direction) {
        case Directions::left: return {-1, 0, 0};
        case Directions::up: return {0, 1, 0};
        case Directions::right: return {1, 0, 0};
        case Directions::down: return {0, -1, 0};
        default: return {0, 0, 0};
    }
}
