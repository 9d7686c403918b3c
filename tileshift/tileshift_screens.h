#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace Tileshift {

// Tileshift's screen list: the menu screen (main menu and level selection), then the play screen.
class TileshiftScreens {
public:
    static std::vector<engine::ScreenDef> List();
};

}  // namespace Tileshift
