#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace Heistgrid {

// Heistgrid's screens in list order: home, level selection, play.
class HeistgridScreens {
public:
    static std::vector<engine::ScreenDef> List();
};

}  // namespace Heistgrid
