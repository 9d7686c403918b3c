#pragma once
#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/animator.h"

class CharacterMovement;
namespace Heistgrid {
class TileScript;
}

enum class CharacterType { thief = 0, cop = 1 };

// The thief or a cop: its board position, its kind and its animation controller.
class Character : public engine::Component {
public:
    engine::Ref<CharacterMovement> characterMovement;
    CharacterType myCharacter = CharacterType::thief;
    // (0,0) while off the board. The pair itself is handed out, and later writes change it in place.
    Heistgrid::BoardPosition myPosition{0, 0};
    engine::Ref<engine::Animator> myAnimator;

    void OnCreate() override;

    void SetCharacterPosition(int row, int col);
    Heistgrid::TileScript* GetCurrentTile() const;
    CharacterType GetCharacterType() const { return myCharacter; }
    Heistgrid::BoardPosition& CharacterPosition() { return myPosition; }
    bool isAnimatingRef() const;
    void SetIsAnimatingRef(bool on);
    // Fires a cop's move animation, once per slide; the thief gets no direction triggers.
    void SetCharacterAnimation(Heistgrid::Directions direction);
};
