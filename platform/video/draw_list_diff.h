#pragma once
#include "platform/video/draw_list.h"

namespace engine {

// What a frame changes on the screen, found by comparing its drawing list with the last one, so a
// backend that keeps its pixels between frames draws again only there.
class DrawListDiff {
public:
    struct Result {
        bool nothing = true;     // the lists draw the same pixels
        bool everything = false; // they cannot be matched command for command: draw it all
        Rect area;               // otherwise: what changed, in reference pixels
    };
    static Result Compare(const DrawList& before, const DrawList& after);
    // Where a command can leave pixels: its box, grown for a turn, an outline, or text that spills
    // out of its box (text is taken across the whole width).
    static Rect Reach(const DrawCommand& c);
    // Whether two commands draw the same (the object they came from does not count).
    static bool Same(const DrawCommand& a, const DrawCommand& b);
    static bool Overlap(const Rect& a, const Rect& b);
};

}  // namespace engine
