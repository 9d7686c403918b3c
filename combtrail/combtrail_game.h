#pragma once
#include "common/game_module.h"

namespace Combtrail {

// Combtrail as the application sees it: the menu and play screens, and the levels open and the
// honey for the picker. Its one content text, the level lines, is read by the play screen, which
// shows its faults there; nothing is checked before the game starts.
class CombtrailGame {
public:
    static const GameModule& Module();
};

}  // namespace Combtrail
