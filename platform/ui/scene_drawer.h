#pragma once
#include <vector>

#include "platform/video/draw_list.h"

namespace engine {

class Engine;
class Object;

// Turns the shown objects of the running screen into a draw list: the world through the main camera
// first (by sorting order, then tree order), then every canvas (by sorting order, then tree order).
class SceneDrawer {
public:
    static void Collect(const Engine& engine, DrawList& out);

    // Interface objects that catch touches (an image marked as a raycast target, or a button),
    // with their rectangles, in drawing order: the last one containing a point is on top.
    struct Target {
        Object* object;
        Rect rect;
    };
    static std::vector<Target> TouchTargets(const Engine& engine);
};

}  // namespace engine
