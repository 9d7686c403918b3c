#pragma once
#include <string>

#include "platform/math/color.h"

namespace engine {

// A font as the interface uses it: the font file (a content path) and an outline drawn around the glyphs.
struct FontAsset {
    std::string file = "fonts/DejaVuSans-Bold.ttf";
    Color outline = Color::Clear();
    float outlineWidth = 0;
    bool operator==(const FontAsset&) const = default;
};

}  // namespace engine
