#pragma once
#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/directions.h"
#include "heistgrid/rules/slide_rule.h"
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

// Moves a swiped character as the slide rule says: tile by tile over the tiles it crosses, then at
// rest in front of another character (the win test) or running off the board.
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

    void CharacterSwiped(engine::Object* objectSwiped, Heistgrid::Directions direction);
    void Move(Heistgrid::Directions direction);
    engine::Routine ExitTheTile(Heistgrid::Directions direction, int factor);
    void SetCharacterToDefaultState();
    static engine::Vector3 DirectionToVector(Heistgrid::Directions direction);

private:
    engine::Routine StartMoving(Heistgrid::Directions direction);
    engine::Routine MoveToNextTile(engine::Ref<Heistgrid::TileScript> targetTile);
    void AddSetpToPathCovered(const Heistgrid::SlideRule::Outcome& slide, Heistgrid::Directions direction);
    void CheckIfGameCompleted(const Heistgrid::SlideRule::Outcome& slide);
};
