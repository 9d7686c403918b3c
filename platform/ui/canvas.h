#pragma once
#include "platform/core/component.h"

namespace engine {

// The root of an interface tree laid out in reference pixels (1080 x 1920 portrait). Canvases draw
// after the world, lower sorting order first; inside a canvas later objects draw on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
