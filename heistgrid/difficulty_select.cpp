/*
 * Stores the chosen difficulty before loading the next screen, so the choice is already there to
 * read.
 */
#include "heistgrid/difficulty_select.h"

#include "heistgrid/game_constants.h"
#include "platform/core/engine.h"
#include "platform/store/storage.h"

void DifficultySelect::SelectDifficulty(int num) {
    engine::Storage::SetInt(Heistgrid::GameConstants::difficultyLevel, num);
    engine().LoadNext();
}
