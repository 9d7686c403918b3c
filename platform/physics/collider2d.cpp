/*
 * Places box and circle colliders in the world from their object's position and scale. The hit
 * tests use the same Centre and Extent that WorldArea reports, so the two agree.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace engine {

Vector2 Collider2D::Centre() const {
    Vector3 p = object().position();
    Vector3 s = object().lossyScale();
    // The scale keeps its sign here, so a mirrored object mirrors the offset too.
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

bool Collider2D::WorldArea(Vector2& centre, Vector2& size) const {
    centre = Centre();
    size = Extent();
    return true;
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector2 c = Centre();
    Vector2 e = Extent();
    return std::fabs(world.x - c.x) <= e.x / 2 && std::fabs(world.y - c.y) <= e.y / 2;
}

Vector2 BoxCollider2D::Extent() const {
    Vector3 s = object().lossyScale();
    // A negative scale must not give a negative size, which no point could match.
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    Vector2 c = Centre();
    float r = Extent().x / 2;
    return Vector2::Distance(c, world) <= r;
}

Vector2 CircleCollider2D::Extent() const {
    Vector3 s = object().lossyScale();
    // The larger axis scale keeps the shape a circle: radius 0.5 at scale (2, -3) gives a diameter
    // of 3.
    float d = 2 * radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {d, d};
}

}  // namespace engine
