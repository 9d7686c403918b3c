#pragma once
#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace engine {

// Lays the children of an interface object out in rows of `columns` cells, left to right and
// top to bottom from the top of the object's rectangle, centred horizontally.
class GridLayout : public Component {
public:
    int columns = 5;
    Vector2 cellSize{100, 100};
    Vector2 spacing{10, 10};
    float topPadding = 0;
};

}  // namespace engine
