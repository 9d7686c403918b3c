#pragma once
#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace engine {

// Places an interface object inside its parent's rectangle: its centre sits at `anchor` (fractions of
// the parent's width and height from the bottom left) plus the object's local position in pixels
// (y up), and it is `size` pixels large, times the object's scale. With `stretch` it fills the
// parent's rectangle less `inset` pixels on every side instead. With a `coverAspect` (width over
// height) it covers the parent's rectangle at that aspect, centred and cut off at two sides, as a
// background picture must on a screen of any shape. With an `anchorCover` aspect, the anchor is
// taken in that covering rectangle instead of the parent's own, so an object stays on a feature of
// a backdrop picture (a title on its banner) on a screen of any shape.
// On an object outside any canvas the same numbers are world units around the object's position.
class RectTransform : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};
    Vector2 size{100, 100};
    bool stretch = false;
    float inset = 0;
    float coverAspect = 0;
    float anchorCover = 0;
};

}  // namespace engine
