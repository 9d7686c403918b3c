/*
 * Gives the level count of a difficulty and keeps the cleared count in storage, 0 when none is
 * stored.
 */
#include "heistgrid/game_constants.h"

#include "platform/store/storage.h"

namespace Heistgrid {

int GameConstants::GetNumberOfLevels(int difficulty) { return difficulty == 3 ? 32 : 30; }

int GameConstants::GetLevelsCleared() { return engine::Storage::GetInt(levelsCleared, 0); }

void GameConstants::SetLevelsCleared(int value) { engine::Storage::SetInt(levelsCleared, value); }

}  // namespace Heistgrid
