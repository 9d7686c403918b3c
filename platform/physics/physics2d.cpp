#include "platform/physics/physics2d.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/video/camera.h"

namespace engine {
namespace {
// The collider at a point. Where several reach it (finger-sized areas round small targets that
// reach over their neighbours'), the one whose centre is nearest takes it; the first in object
// order among equals.
Collider2D* FirstAt(Vector2 p) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Collider2D* hit = nullptr;
    float best = 0;
    e->ForEachObject([&](Object& o) {
        for (auto* c : o.GetComponents<Collider2D>())
            if (c->enabled() && c->OverlapPoint(p)) {
                const Vector2 d = c->Centre() - p;
                const float distance = d.x * d.x + d.y * d.y;
                if (!hit || distance < best) hit = c, best = distance;
            }
    }, false);
    return hit;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 world) { return FirstAt(world); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    if (direction.Magnitude() < 1e-6f) {
        Collider2D* c = FirstAt(origin);
        return {c, origin};
    }
    // Marching is enough for the game's short rays over a handful of colliders.
    Vector2 d = direction.Normalized();
    const float step = 0.02f;
    // Bounds the default distance of 1e30. A miss over the full 100 units costs about 5000 point
    // queries.
    float limit = std::min(distance, 100.0f);
    for (float t = 0; t <= limit; t += step) {
        Vector2 p = origin + d * t;
        if (Collider2D* c = FirstAt(p)) return {c, p};
    }
    return {};
}

RaycastHit2D Physics2D::RaycastFromCamera(const Camera& camera, Vector3 screenPoint) {
    Vector3 w = camera.ScreenToWorld(screenPoint);
    return Raycast(w.xy(), {0, 0});
}

}  // namespace engine
