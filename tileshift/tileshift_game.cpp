#include "tileshift/tileshift_game.h"

#include "common/screenshot.h"
#include "platform/store/store.h"
#include "tileshift/game_constants.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/screens/menu_screen.h"
#include "tileshift/screens/play_screen.h"

namespace Tileshift {
namespace {

std::string Progress(const engine::Store& store) {
    // A finished picture has a best time.
    const int levels = LevelTable::kLevels;
    int done = 0;
    for (int n = 1; n <= levels; ++n) done += store.GetInt(GameConstants::LevelKey(GameConstants::high_score, n), 0) > 0 ? 1 : 0;
    return "Pictures done: " + std::to_string(done) + " of " + std::to_string(levels);
}

}  // namespace

const GameModule& TileshiftGame::Module() {
    static const GameModule module{
        .name = "tileshift",
        .title = "Tileshift",
        .icon = "sprites/tileshift/icon.svg",
        .screens = {MenuScreen::Def(), PlayScreen::Def()},
        .firstScreen = 0,
        // Analytics start with each menu screen, without a start event: only the key at start-up.
        .boot = Screenshot::MakeAtStartUp,
        .progress = Progress,
        .checkContent = nullptr,  // no content text: see the header
    };
    return module;
}

}  // namespace Tileshift
