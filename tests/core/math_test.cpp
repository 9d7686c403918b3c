/*
 * Checks Vector3's exact and tolerant comparisons, its capped steps towards a target, and colours
 * built from bytes.
 */
#include <gtest/gtest.h>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

using engine::Vector3;

TEST(Vectors, MoveTowardsLandsExactlyOnTheTarget) {
    Vector3 p{0, 0, 0};
    Vector3 target{1, 0, 0};
    int steps = 0;
    while (!Vector3::Exactly(p, target) && steps < 100) {
        // Each step covers a sixth of the way. The last one must return the target itself: a float
        // sum merely close to it would keep Exactly false until the limit of 100.
        p = Vector3::MoveTowards(p, target, 10.0f / 60.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(Vector3::Exactly(p, target));
    EXPECT_TRUE(Vector3::Exactly(Vector3::MoveTowards({2, 2, 0}, {2, 2, 0}, 0.5f), {2, 2, 0}));
    Vector3 half = Vector3::MoveTowards({0, 0, 0}, {0, 4, 0}, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 1.0f);
}

TEST(Vectors, ApproximateEqualityToleratesFloatNoiseOnly) {
    EXPECT_TRUE(Vector3(1, 2, 0) == Vector3(1.000001f, 2, 0));
    EXPECT_FALSE(Vector3(1, 2, 0) == Vector3(1.0001f, 2, 0));
}

TEST(Colors, FromBytes) {
    auto c = engine::Color::FromBytes(255, 216, 0);
    EXPECT_FLOAT_EQ(c.g, 216.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}
