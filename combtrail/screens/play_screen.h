#pragma once
#include "platform/core/engine.h"

namespace Combtrail {

// The play screen's layout: camera, background, the board with its tile template, the bee, the six
// arrows, the controllers, and the interface with its popups and the tutorial popup.
class PlayScreen {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"CombtrailPlay", Build}; }
    static constexpr float kOrthographicSize = 8.4f;
};

}  // namespace Combtrail
