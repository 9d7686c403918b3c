#pragma once
#include <vector>

#include "platform/video/draw_list.h"

namespace engine {

// What a frame changes on the screen, found by comparing its drawing list with the last one, so a
// backend that keeps its pixels between frames draws again only there.
class DrawListDiff {
public:
    struct Result {
        bool nothing = true;     // the lists draw the same pixels
        bool everything = false; // they cannot be matched command for command: draw it all
        Rect area;               // otherwise: the box around everything that changed, in reference pixels
        // The same changes as a few separate areas: changes far apart (a timer's tick and a sliding
        // tile) stay apart; ones that overlap or nearly touch are joined. At most kMaxAreas.
        std::vector<Rect> areas;
    };
    static constexpr std::size_t kMaxAreas = 8;
    static Result Compare(const DrawList& before, const DrawList& after);
    // Where a command can leave pixels: its box, grown for a turn, an outline, or text that spills
    // out of its box (as wide as its longest line could be, placed by its alignment).
    static Rect Reach(const DrawCommand& c);
    // Whether two commands draw the same (the object they came from does not count).
    static bool Same(const DrawCommand& a, const DrawCommand& b);
    static bool Overlap(const Rect& a, const Rect& b);

    // A changed area in whole output pixels, for a frame shown at `scale` from (offsetX, offsetY)
    // on an output of outputW x outputH pixels: cut to the frame and to the output, so nothing is
    // drawn again in the bars beside the frame. Empty (w or h 0) when the area is wholly outside.
    struct PixelBox {
        float x = 0, y = 0, w = 0, h = 0;
        bool Empty() const { return w <= 0 || h <= 0; }
        bool operator==(const PixelBox&) const = default;
    };
    static PixelBox ToPixels(const Rect& area, float scale, float offsetX, float offsetY, float outputW, float outputH);
};

}  // namespace engine
