/*
 * Converts between world units and reference pixels around the camera's position. Every conversion
 * takes its scale from PixelsPerUnit, so points and rectangles agree.
 */
#include "platform/video/camera.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    return e ? e->FindFirst<Camera>() : nullptr;
}

float Camera::PixelsPerUnit() const {
    if (!keepWidth) return ReferenceFrame::Height() / (2 * orthographicSize);
    // The design height keeps the scale, and so the visible width, independent of the real height.
    // fitHeight can only shrink it: 10 units in 1500 free pixels allow at most 150 per unit.
    float ppu = ReferenceFrame::kDesignHeight / (2 * orthographicSize);
    float free = ReferenceFrame::Height() - reservedHeight;
    if (fitHeight > 0 && free > 0) ppu = std::min(ppu, free / fitHeight);
    return ppu;
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    Vector3 c = object().position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - kReferenceWidth / 2) / ppu, c.y + (screen.y - ReferenceFrame::Height() / 2) / ppu, c.z + nearClipPlane};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
    Vector3 c = object().position();
    float ppu = PixelsPerUnit();
    return {kReferenceWidth / 2 + (world.x - c.x) * ppu, ReferenceFrame::Height() / 2 + (world.y - c.y) * ppu, world.z - c.z};
}

Rect Camera::WorldRectToReference(Vector2 centre, Vector2 size) const {
    Vector3 s = WorldToScreen(Vector3(centre));
    float ppu = PixelsPerUnit();
    float w = size.x * ppu, h = size.y * ppu;
    // Screen y points up: a centre at 1500 of 2000 with height 100 starts at 450.
    return {s.x - w / 2, ReferenceFrame::Height() - s.y - h / 2, w, h};
}

}  // namespace engine
