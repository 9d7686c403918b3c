#pragma once
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/video/reference_frame.h"

namespace engine {

class Object;

// A rectangle in reference pixels (1080 wide, ReferenceFrame::Height() tall), origin at the top left, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    bool operator==(const Rect&) const = default;
};

// A part of a picture, in fractions of its width and height from its top left: the whole picture
// by default. A picture cut into pieces shows one region per piece.
struct Region {
    float x = 0, y = 0, w = 1, h = 1;
    bool Whole() const { return x == 0 && y == 0 && w == 1 && h == 1; }
    bool operator==(const Region&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One thing to draw, in drawing order. The scene is turned into this list by SceneDrawer; a renderer
// backend only has to draw the list, and tests can read what was drawn.
struct DrawCommand {
    enum class Kind { Image, Text, Fill };
    Kind kind = Kind::Image;
    Rect dest;                 // where it goes
    Color color;               // tint of an image, colour of a text or a fill
    float rotation = 0;        // degrees, clockwise on the screen, about the centre of dest
    bool flipX = false;
    // Image: a content path such as "sprites/ui/panel.svg" (SVG or PNG), and the fraction of its
    // width that is shown, from the left (a loading bar).
    std::string image;
    float fill = 1;
    // Image: the screen's backdrop, drawn at its own aspect over the whole screen. The last one drawn
    // also fills the bars of an output beyond the followed shapes (a landscape window).
    bool backdrop = false;
    // The part of the picture drawn into dest (the whole picture unless cut).
    Region region;
    // Text: the content path of the font, its pixel size, alignment inside dest, an optional outline.
    std::string text;
    std::string font;
    float fontSize = 0;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    Color outline = Color::Clear();
    float outlineWidth = 0;
    // Text: lines longer than dest's width break between words (otherwise only at "\n").
    bool wrap = false;
    // Text: a line wider than dest is drawn at a smaller size that fits dest's width (not with wrap).
    bool fitWidth = false;
    const Object* source = nullptr;
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color background = Color::Black();
    void Clear() { commands.clear(); }
};

// The reference width every layout and every script coordinate uses; the height is ReferenceFrame's.
inline constexpr float kReferenceWidth = ReferenceFrame::kWidth;

// The last backdrop of a frame (null for none): what the bars beside or above the frame show.
inline const DrawCommand* LastBackdrop(const DrawList& list) {
    const DrawCommand* last = nullptr;
    for (const auto& c : list.commands)
        if (c.kind == DrawCommand::Kind::Image && c.backdrop && !c.image.empty() && c.dest.w > 0 && c.dest.h > 0) last = &c;
    return last;
}

// A backdrop over a whole output of `outputWidth` x `outputHeight` pixels in which the frame stands
// at `scale` pixels a reference pixel from (offsetX, offsetY): covered at the picture's aspect, centred,
// and shaded, so the frame stands out from the larger picture around it.
inline constexpr float kBarsShade = 0.6f;
inline DrawCommand BackdropOverOutput(const DrawCommand& backdrop, float scale, float offsetX, float offsetY, float outputWidth,
                                      float outputHeight) {
    DrawCommand c = backdrop;
    const float w = outputWidth / scale, h = outputHeight / scale;
    const float aspect = backdrop.dest.w / backdrop.dest.h;
    const float cw = w > h * aspect ? w : h * aspect, ch = cw / aspect;
    c.dest = {-offsetX / scale + (w - cw) / 2, -offsetY / scale + (h - ch) / 2, cw, ch};
    c.rotation = 0;
    c.color = {backdrop.color.r * kBarsShade, backdrop.color.g * kBarsShade, backdrop.color.b * kBarsShade, backdrop.color.a};
    return c;
}

}  // namespace engine
