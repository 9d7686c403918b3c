#pragma once
#include "platform/core/engine.h"

namespace Combtrail {

// The menu screen's layout: the welcome panel with Play, the level selection of 15 levels (hidden
// until Play first shows it), the instructions for a first-time player and the quit popup.
class MenuScreen {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"CombtrailMenu", Build}; }
    static constexpr int kLevels = 15;
};

}  // namespace Combtrail
