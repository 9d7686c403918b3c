/*
 * Collects the definitions of the game's three screens into one list, built anew on each call.
 */
#include "heistgrid/heistgrid_screens.h"

#include "heistgrid/screens/home_screen_layout.h"
#include "heistgrid/screens/play_screen.h"

namespace Heistgrid {

std::vector<engine::ScreenDef> HeistgridScreens::List() {
    return {HomeScreenLayout::Def(), LevelSelectionLayout::Def(), PlayScreen::Def()};
}

}  // namespace Heistgrid
