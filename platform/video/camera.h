#pragma once
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/video/draw_list.h"

namespace engine {

// An orthographic camera looking down -z at the world, its position at the centre of the screen.
// `orthographicSize` is half the height of the view in world units, so on a taller screen the
// world looks smaller. With `keepWidth` it is that on a screen of the design aspect (1080 x 1920)
// only: on other aspects the scale stays and the view grows or shrinks at the top and bottom, so
// the world keeps the screen's width; and where `fitHeight` world units no longer fit beside the
// `reservedHeight` reference pixels that the interface's bars take, the view zooms out.
// Screen points are in reference pixels with the origin at the BOTTOM left and y up.
class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    Color backgroundColor = Color::FromBytes(30, 34, 48);
    bool keepWidth = false;
    float fitHeight = 0;       // world units; 0: never zoom out
    float reservedHeight = 0;  // reference pixels

    // The first camera of the running engine's shown objects, or null.
    static Camera* Main();

    float PixelsPerUnit() const;
    static float ScreenWidth() { return kReferenceWidth; }
    static float ScreenHeight() { return ReferenceFrame::Height(); }
    // World point for a screen point, at the depth of the near clipping plane (z of `screen` ignored).
    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const;
    // World rectangle (centre and size) to a drawing rectangle (top-left origin, y down).
    Rect WorldRectToReference(Vector2 centre, Vector2 size) const;
};

}  // namespace engine
