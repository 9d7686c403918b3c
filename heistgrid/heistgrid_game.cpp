#include "heistgrid/heistgrid_game.h"

#include <algorithm>
#include <stdexcept>

#include "common/analytics_initialization.h"
#include "common/screenshot.h"
#include "heistgrid/game_constants.h"
#include "heistgrid/input_master.h"
#include "heistgrid/screens/home_screen_layout.h"
#include "heistgrid/screens/play_screen.h"
#include "platform/store/store.h"

namespace Heistgrid {
namespace {

void Boot(engine::Engine& e) {
    e.CreateObject("AnalyticsInitialization")->AddComponent<AnalyticsInitialization>();
    Screenshot::MakeAtStartUp(e);
}

std::string Progress(const engine::Store& store) {
    const int levels = GameConstants::GetNumberOfLevels(1) + GameConstants::GetNumberOfLevels(2) + GameConstants::GetNumberOfLevels(3);
    int stars = 0;
    for (int n = 1; n <= levels; ++n) stars += std::clamp(store.GetInt(GameConstants::LevelKey(GameConstants::starsGot, n), 0), 0, 3);
    return "Stars earned: " + std::to_string(stars) + " of " + std::to_string(levels * 3);
}

// The play screen builds its touch input from the input description and has no way to go on
// without it, so the description is checked before the game starts. The board, the level lines and
// the tutorial hand are read by the play screen, which shows their faults over the screen.
bool CheckContent(std::string& error) {
    try {
        InputMaster probe;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

const GameModule& HeistgridGame::Module() {
    static const GameModule module{
        .name = "heistgrid",
        .title = "Heistgrid",
        .icon = "sprites/heistgrid/emblem.svg",
        .screens = {HomeScreenLayout::Def(), LevelSelectionLayout::Def(), PlayScreen::Def()},
        .firstScreen = 0,
        .boot = Boot,
        .progress = Progress,
        .checkContent = CheckContent,
    };
    return module;
}

}  // namespace Heistgrid
