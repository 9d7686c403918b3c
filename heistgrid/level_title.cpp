#include "heistgrid/level_title.h"

#include "heistgrid/game_constants.h"
#include "heistgrid/game_manager.h"
#include "platform/store/storage.h"
#include "platform/ui/text.h"

namespace Heistgrid {

void LevelTitle::OnStart() {
    if (!label) return;
    // From the global number, not the stored difficulty: NEXT from level 30 opens level 31 with the
    // difficulty still stored as easy, and that is the first medium level.
    const int level = GameManager::Instance()->selectedLevel;
    const int difficulty = GameConstants::DifficultyOf(level);
    const char* name = difficulty == 3 ? "HARD" : difficulty == 2 ? "MEDIUM" : "EASY";
    label->text = std::string(name) + " \u00b7 LEVEL " + std::to_string(GameConstants::NumberInDifficulty(level));
}

}  // namespace Heistgrid
