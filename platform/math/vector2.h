/*
 * Value arithmetic and lengths for a pair of floats; equality here is exact, unlike Vector3's
 * tolerant one.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
    // the result is not always of unit length. (3, 4) gives (0.6, 0.8).
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

}  // namespace engine
