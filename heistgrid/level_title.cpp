#include "heistgrid/level_title.h"

#include "heistgrid/game_constants.h"
#include "heistgrid/ui_manager.h"
#include "platform/core/storage.h"
#include "platform/ui/text.h"

namespace Heistgrid {

void LevelTitle::OnStart() {
    if (!label) return;
    // The same reading of the stored difficulty as the loading panel's "Level:" number.
    int difficulty = engine::Storage::GetInt(GameConstants::difficultyLevel, 0);
    const char* name = difficulty == 3 ? "HARD" : difficulty == 2 ? "MEDIUM" : "EASY";
    label->text = std::string(name) + " \u00b7 LEVEL " + std::to_string(UIManager::Instance()->GetLevelNo());
}

}  // namespace Heistgrid
