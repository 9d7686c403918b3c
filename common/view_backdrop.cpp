/*
 * Resizes and recentres the sprite from the main camera, keeping the object's own z.
 */
#include "common/view_backdrop.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/camera.h"
#include "platform/ui/sprite_renderer.h"

void ViewBackdrop::Fit() {
    auto* sr = object().GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::Main();
    if (!sr || !camera || aspect <= 0) return;
    const float viewH = 2 * camera->orthographicSize;
    const float viewW = viewH * engine::Camera::ScreenWidth() / engine::Camera::ScreenHeight();
    // Takes the larger height that covers both ways: with aspect 0.5, a view 10 high and 8 wide
    // gives 16, so the size is 8 by 16.
    const float h = std::max(viewH, viewW / aspect);
    sr->size = {h * aspect, h};
    const engine::Vector3 c = camera->object().position();
    object().SetPosition({c.x, c.y, object().position().z});
}
