#include "combtrail/combtrail_game.h"

#include "combtrail/game_constants.h"
#include "combtrail/rules/level_verifier.h"
#include "combtrail/screens/menu_screen.h"
#include "combtrail/screens/play_screen.h"
#include "common/screenshot.h"
#include "platform/store/store.h"

namespace Combtrail {
namespace {

std::string Progress(const engine::Store& store) {
    // Level 1 is always open; each win stores the unlock of the next level.
    const int levels = LevelVerifier::kLevels;
    int open = 1;
    for (int n = 2; n <= levels; ++n) open += store.GetInt(GameConstants::levelStatus + std::to_string(n), 0) == 1 ? 1 : 0;
    return "Levels: " + std::to_string(open) + " of " + std::to_string(levels) + " \u00b7 Honey: " +
           std::to_string(store.GetInt(GameConstants::honeyCount, 0));
}

}  // namespace

const GameModule& CombtrailGame::Module() {
    static const GameModule module{
        .name = "combtrail",
        .title = "Combtrail",
        .icon = "sprites/combtrail/icon.svg",
        .screens = {MenuScreen::Def(), PlayScreen::Def()},
        .firstScreen = 0,
        // The menu screen starts the analytics service itself, each time it is made, and sends no
        // start event: only the screenshot key is made at start-up.
        .boot = Screenshot::MakeAtStartUp,
        .progress = Progress,
        .checkContent = nullptr,  // its level text shows its faults on the play screen
    };
    return module;
}

}  // namespace Combtrail
