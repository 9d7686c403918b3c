#pragma once
#include "heistgrid/directions.h"
#include "heistgrid/rules/board_position.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"

class Character;
class SwipeDetection;
namespace engine {
class Object;
}
namespace Heistgrid {
class TileScript;
}

// The rule of the puzzle: a swiped character slides tile by tile until the next tile holds another
// character (it stops in front of it) or the next position is off the board (it runs off).
class CharacterMovement : public engine::Component {
public:
    engine::Ref<SwipeDetection> swipeDetection;
    const float MoveSpeed = 10;
    bool isStepCompleted = false;
    engine::Ref<Character> myCharacter;
    bool isMoving = false;
    bool isAnimating = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void CharacterSwiped(engine::Object* objectSwiped, Directions direction);
    void Move(Directions direction);
    engine::Routine ExitTheTile(Directions direction, int factor);
    void SetCharacterToDefaultState();
    static engine::Vector3 DirectionToVector(Directions direction);

private:
    engine::Routine StartMoving(Heistgrid::BoardPosition pos, Directions direction);
    engine::Routine MoveToNextTile(engine::Ref<Heistgrid::TileScript> targetTile);
    Heistgrid::TileScript* GetNextTile(const Heistgrid::BoardPosition& pos, Directions direction) const;
    void AddSetpToPathCovered(Heistgrid::TileScript* nextTile, Directions direction);
    void CheckIfGameCompleted(Heistgrid::TileScript* tile);
    bool IsSomeoneAlreadyPresentOnTile(Heistgrid::TileScript* tile) const;
};
