#pragma once
#include <cmath>

#include "platform/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector2 xy() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    // Approximate equality: the squared distance is below 1e-10 (a distance below 1e-5), so
    // positions that went through float arithmetic still compare equal to their target.
    friend bool operator==(Vector3 a, Vector3 b) {
        Vector3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
    }
    // Exact component-wise equality, for the few places that need it.
    static bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    // Moves `current` toward `target` by at most `maxDelta`; lands exactly on the target when close enough.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
        float dist = std::sqrt(sq);
        return current + d / dist * maxDelta;
    }
};

}  // namespace engine
