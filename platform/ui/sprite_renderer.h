#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/video/draw_list.h"

namespace engine {

// Draws an image in the world, centred on its object, `size` world units large (times the object's scale).
// Higher sorting orders draw on top; equal orders draw in tree order.
class SpriteRenderer : public Component {
public:
    std::string sprite;  // content path, e.g. "sprites/heistgrid/thief.svg"
    Vector2 size{1, 1};
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    // The part of the picture shown (a piece of a cut picture); the whole picture by default.
    Region region;
};

}  // namespace engine
