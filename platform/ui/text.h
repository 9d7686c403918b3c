#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/font_asset.h"
#include "platform/video/draw_list.h"

namespace engine {

// A text label drawn inside its object's rectangle ("\n" breaks lines). The font size is in the
// units of the rectangle: pixels on a canvas, world units in the world.
class Text : public Component {
public:
    std::string text;
    FontAsset font;
    float fontSize = 48;
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    int sortingOrder = 0;  // in the world only
    // Break lines longer than the rectangle's width between words, as well as at "\n".
    bool wrap = false;
    // Draw a line that is wider than the rectangle smaller, so it fits the width (unless it wraps).
    // Every label holds what it is given: a long time or count shrinks instead of running out.
    bool fitWidth = true;
};

}  // namespace engine
