/*
 * Keeps a character's board position and passes animation triggers to its animator. The
 * CharacterMovement on the same object, looked up in OnCreate, holds the isAnimating flag that
 * both classes use.
 */
#include "heistgrid/character.h"

#include <string>

#include "heistgrid/character_movement.h"
#include "heistgrid/demo_manager.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/tile_script.h"
#include "platform/core/object.h"

void Character::OnCreate() {
    characterMovement = object().GetComponent<CharacterMovement>();
    myAnimator = object().GetComponent<engine::Animator>();
}

void Character::SetCharacterPosition(int row, int col) {
    myPosition[0] = row;
    myPosition[1] = col;
    auto* gm = Heistgrid::GameManager::Instance();
    // The tutorial hears of positions set here, but not of writes made through
    // CharacterPosition().
    if (gm->demoManager) gm->demoManager->SpecialCaseForCop(this);
}

Heistgrid::TileScript* Character::GetCurrentTile() const {
    return Heistgrid::GameManager::Instance()->GetTile(myPosition[0], myPosition[1]);
}

bool Character::isAnimatingRef() const { return characterMovement && characterMovement->isAnimating; }

void Character::SetIsAnimatingRef(bool on) {
    if (characterMovement) characterMovement->isAnimating = on;
}

void Character::SetCharacterAnimation(Heistgrid::Directions direction) {
    // The flag stays set until SetCharacterToDefaultState clears it, so a cop's slide over three
    // tiles fires one trigger, not three.
    if (myCharacter == CharacterType::thief || isAnimatingRef()) return;
    if (direction != Heistgrid::Directions::none) SetIsAnimatingRef(true);
    if (myAnimator) myAnimator->SetTrigger(std::string(Heistgrid::DirectionName(direction)));
}
