#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera;
class Collider2D;
class Engine;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    explicit operator bool() const { return collider != nullptr; }
};

// Point queries over the shown, enabled 2D colliders of the running engine, in tree order.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 world);
    // A ray from `origin` along `direction`; with a zero direction it is a point query.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f);
    // The collider under a screen point (reference pixels, origin bottom left), seen from the camera.
    static RaycastHit2D RaycastFromCamera(const Camera& camera, Vector3 screenPoint);
};

}  // namespace engine
