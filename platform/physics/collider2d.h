#pragma once
#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace engine {

// A 2D collider in the world: a box or a circle around the object's position plus `offset`,
// scaled with the object.
class Collider2D : public Component {
public:
    Vector2 offset{};
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // Width and height of the shape, in world units (for dumps and drawing rectangles).
    virtual Vector2 Extent() const = 0;
    Vector2 Centre() const;
    bool WorldArea(Vector2& centre, Vector2& size) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 world) const override;
    Vector2 Extent() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 world) const override;
    Vector2 Extent() const override;
};

}  // namespace engine
