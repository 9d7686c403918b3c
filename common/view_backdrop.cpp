#include "common/view_backdrop.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/video/camera.h"
#include "platform/ui/sprite_renderer.h"

void ViewBackdrop::Fit() {
    auto* sr = object().GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::Main();
    if (!sr || !camera || aspect <= 0) return;
    // The view the camera shows on this screen (its scale follows the width, not the height).
    const float viewH = engine::Camera::ScreenHeight() / camera->PixelsPerUnit();
    const float viewW = engine::Camera::ScreenWidth() / camera->PixelsPerUnit();
    const float h = std::max(viewH, viewW / aspect);
    sr->size = {h * aspect, h};
    const engine::Vector3 c = camera->object().position();
    object().SetPosition({c.x, c.y, object().position().z});
}
