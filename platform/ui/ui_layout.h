#pragma once
#include <optional>

#include "platform/math/vector2.h"
#include "platform/video/draw_list.h"

namespace engine {

class Camera;
class Canvas;
class Object;

// Where objects are on the screen, in reference pixels with the origin at the top left.
class UiLayout {
public:
    // The canvas an object belongs to (itself or its nearest ancestor with one), or null for a world object.
    static const Canvas* CanvasOf(const Object& o);
    // The interface rectangle of an object under a canvas; the canvas itself covers the whole screen.
    static Rect InterfaceRect(const Object& o);
    // The smallest a button's touch area is, both ways: 44 CSS pixels on a phone 360 CSS pixels wide.
    static constexpr float kMinTouchSize = 132;
    // Where a touch reaches an interface object: its rectangle, and for a button at least
    // kMinTouchSize both ways about the same centre (a small drawing keeps a finger-sized area).
    static Rect TouchRect(const Object& o);
    // The drawn rectangle of any object: interface rectangle; a world object's sprite, label or
    // the world area of a component (a collider) projected through the camera. nullopt when it
    // draws nothing and covers no area.
    static std::optional<Rect> ScreenRect(const Object& o, const Camera* camera);
    // The centre of ScreenRect: where a finger (a script's or a test's) touches the object.
    static std::optional<Vector2> ScreenCentre(const Object& o, const Camera* camera);
    // The whole screen covered at an aspect (width over height), centred: where a backdrop goes.
    static Rect CoverScreen(float aspect);
    // Total rotation of an object and its ancestors, degrees counter-clockwise.
    static float Rotation(const Object& o);
};

}  // namespace engine
