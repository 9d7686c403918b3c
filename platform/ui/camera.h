#pragma once
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/video/draw_list.h"

namespace engine {

// An orthographic camera looking down -z at the world. `orthographicSize` is half the height of
// the view in world units; the view always covers the reference screen (1080 x 1920).
// Screen points are in reference pixels with the origin at the BOTTOM left and y up.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    Color backgroundColor = Color::FromBytes(30, 34, 48);

    // The first camera of the running engine's shown objects, or null.
    static Camera* Main();

    float PixelsPerUnit() const { return kReferenceHeight / (2 * orthographicSize); }
    static float ScreenWidth() { return kReferenceWidth; }
    static float ScreenHeight() { return kReferenceHeight; }
    // World point for a screen point, at the depth of the near clipping plane (z of `screen` ignored).
    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const;
    // World rectangle (centre and size) to a drawing rectangle (top-left origin, y down).
    Rect WorldRectToReference(Vector2 centre, Vector2 size) const;
};

}  // namespace engine
