/*
 * Builds the list of both screen definitions anew on each call, menu first.
 */
#include "combtrail/combtrail_screens.h"

#include "combtrail/screens/menu_screen.h"
#include "combtrail/screens/play_screen.h"

namespace Combtrail {

std::vector<engine::ScreenDef> CombtrailScreens::List() { return {MenuScreen::Def(), PlayScreen::Def()}; }

}  // namespace Combtrail
