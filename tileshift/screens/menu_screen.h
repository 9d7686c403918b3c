#pragma once
#include "platform/core/engine.h"

namespace Tileshift {

// The menu screen's layout: the main menu panel (play, more games, rate us) and the hidden level
// selection panel with its twelve cells, named "1" to "12".
class MenuScreen {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"TileshiftMenu", Build}; }
    static engine::Template LevelCell(int level);
};

}  // namespace Tileshift
