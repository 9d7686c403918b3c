/*
 * Decides whether a touch belongs to the interface and which button it clicks. TouchDown records
 * the capture and the pressed button, TouchMove only reports the capture, and TouchUp ends both
 * and clicks if the release lands on the same button. The static queries read the touch targets
 * afresh and leave that state alone.
 */
#include "platform/ui/ui_router.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scene_drawer.h"
#include "platform/video/camera.h"

namespace engine {

Button* UiRouter::ButtonAt(const Engine& engine, float x, float y, bool& anyTarget) {
    anyTarget = false;
    auto targets = SceneDrawer::TouchTargets(engine);
    // Targets come in drawing order, so the search runs backwards to meet the topmost first.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!it->rect.Contains(x, y)) continue;
        anyTarget = true;
        // The topmost target decides; a touch on a button's own image or label belongs to the button.
        for (Object* o = it->object; o; o = o->parent()) {
            if (auto* b = o->GetComponent<Button>()) return b->enabled() ? b : nullptr;
            // The climb stops at the nearest canvas, so a button further up does not claim the
            // touch.
            if (o->GetComponent<Canvas>()) break;
        }
        return nullptr;
    }
    return nullptr;
}

bool UiRouter::TakesTouchAt(const Engine& engine, float x, float y) {
    bool any = false;
    (void)ButtonAt(engine, x, y, any);
    return any;
}

bool UiRouter::WorldReachable(const Engine& engine, Vector3 world) {
    const auto* cam = engine.FindFirst<Camera>();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreen(world);
    // The camera's screen space is y up; the interface's points are y down.
    return !TakesTouchAt(engine, p.x, Camera::ScreenHeight() - p.y);
}

bool UiRouter::TouchDown(float x, float y) {
    bool any = false;
    Button* b = ButtonAt(engine_, x, y, any);
    capturing_ = any;
    // A non-interactable button still captures the touch but is neither shown pressed nor clicked.
    pressed_ = (b && b->interactable) ? b : nullptr;
    if (pressed_) pressed_->SetPressed(true);
    return capturing_;
}

bool UiRouter::TouchMove(float, float) { return capturing_; }

bool UiRouter::TouchUp(float x, float y) {
    if (!capturing_) return false;
    capturing_ = false;
    // The press is cleared before Click runs, so the click's handler finds no touch in progress.
    Ref<Button> was = pressed_;
    pressed_.Reset();
    if (!was) return true;
    was->SetPressed(false);
    bool any = false;
    Button* now = ButtonAt(engine_, x, y, any);
    if (now == was.Get() && was->interactable && was->object().activeInHierarchy()) was->Click();
    return true;
}

}  // namespace engine
