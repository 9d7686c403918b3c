/*
 * Locks the buttons of levels without a stored unlock, points a new player to the panel, and
 * passes the chosen level to the play screen through storage.
 */
#include "combtrail/level_selection.h"

#include "combtrail/game_constants.h"
#include "combtrail/main_menu_handler.h"
#include "common/level_lock.h"
#include "platform/store/storage.h"
#include "platform/text/text_number.h"

namespace Combtrail {

void LevelSelection::OnCreate() { CheckIfNewUser(); }

void LevelSelection::CheckIfNewUser() {
    // `isNewUser` is set in the menu handler's `OnCreate`, which must have run by now.
    if (!mainMenuHandler || !mainMenuHandler->isNewUser) return;
    if (dialogBox) dialogBox->SetActive(true);
    if (highlighter) highlighter->SetActive(true);
}

void LevelSelection::OnStart() {
    for (auto& level : levelsObj) {
        if (!level) continue;
        const auto number = engine::TextNumber::OfName(level->name());
        if (!number || LevelUnlocked(*number)) continue;
        LevelLock::Lock(*level, lockObj);
    }
}

bool LevelSelection::LevelUnlocked(int level) const {
    // Winning level 3 stores the entry for level 4; a missing entry means locked.
    return engine::Storage::GetInt(GameConstants::levelStatus + std::to_string(level), 0) != 0;
}

void LevelSelection::StartLevel(int level) {
    // Stored before loading, because the play screen reads its level from storage.
    engine::Storage::SetInt(GameConstants::selectedLevel, level);
    engine().LoadNext();
}

}  // namespace Combtrail
