#pragma once
#include "common/game_module.h"

namespace Tileshift {

// Tileshift as the application sees it: the menu screen (main menu and level selection) and the
// play screen, and the pictures done for the picker. It reads no content text; its pictures are
// drawn, and their faults reported, where they are shown, so nothing is checked before it starts.
class TileshiftGame {
public:
    static const GameModule& Module();
};

}  // namespace Tileshift
