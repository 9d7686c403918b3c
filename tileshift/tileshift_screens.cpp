/*
 * Builds the list afresh on each call, with the menu screen as first entry.
 */
#include "tileshift/tileshift_screens.h"

#include "tileshift/screens/menu_screen.h"
#include "tileshift/screens/play_screen.h"

namespace Tileshift {

std::vector<engine::ScreenDef> TileshiftScreens::List() { return {MenuScreen::Def(), PlayScreen::Def()}; }

}  // namespace Tileshift
