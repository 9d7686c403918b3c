#pragma once
#include "common/game_module.h"

namespace Heistgrid {

// Heistgrid as the application sees it: home, level selection and play screens, its start-up
// objects, the stars earned for the picker, and the input description it cannot start without.
class HeistgridGame {
public:
    static const GameModule& Module();
};

}  // namespace Heistgrid
