#pragma once
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/ui/button.h"

namespace engine {

class Engine;

// Gives the interface the first say on every primary touch. A touch that starts on a shown
// interface target (a button, or an image that catches touches such as a popup's panel) belongs to
// the interface until it ends and never reaches the world behind; a press and release on the same
// interactable button clicks it. Points are reference pixels, origin top left.
class UiRouter {
public:
    explicit UiRouter(Engine& engine) : engine_(engine) {}
    // True when the interface takes this touch.
    bool TouchDown(float x, float y);
    // True when the touch belonged to the interface.
    bool TouchMove(float x, float y);
    bool TouchUp(float x, float y);
    bool capturing() const { return capturing_; }

    // The button a touch at the point would press (null when none, or when it is switched off);
    // `anyTarget` tells whether the interface would take the touch at all.
    static Button* ButtonAt(const Engine& engine, float x, float y, bool& anyTarget);
    // True when a touch at the point would belong to the interface, not to the world behind.
    static bool TakesTouchAt(const Engine& engine, float x, float y);
    // True when a touch on the world point (through the main camera) would reach the world, as a
    // tap or swipe on a board piece does while no popup or panel covers it.
    static bool WorldReachable(const Engine& engine, Vector3 world);

private:
    Engine& engine_;
    Ref<Button> pressed_;
    bool capturing_ = false;
};

}  // namespace engine
