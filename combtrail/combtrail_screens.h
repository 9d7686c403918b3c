#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace Combtrail {

// Combtrail's screens in list order: the menu, the play screen.
class CombtrailScreens {
public:
    static std::vector<engine::ScreenDef> List();
};

}  // namespace Combtrail
