/*
 * Feeds made-up touches to the swipe detector and checks which swipes it reports. The tests raise
 * the input manager's start and end events directly, the detector judges distance, duration and
 * direction, and the recorder collects what it raises. No frames are run, so a result is there as
 * soon as the end event returns. The recorder keeps filling during a test, which is why it is
 * cleared between touches that are judged separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "heistgrid/input_manager.h"
#include "heistgrid/swipe_detection.h"
#include "platform/core/engine.h"

using engine::Vector2;
using Heistgrid::Directions;

namespace {
// Keeps swipes in the order they arrive, so a test can check how many came as well as the object
// and direction of each.
struct Recorder {
    std::vector<std::pair<engine::Object*, Directions>> swipes;
    void On(engine::Object* o, Directions d) { swipes.push_back({o, d}); }
};

class Swipes : public ::testing::Test {
protected:
    void SetUp() override {
        character = e.CreateObject("Character");
        detector = e.CreateObject("SwipeDetection")->AddComponent<SwipeDetection>();
        input = InputManager::Instance();
        detector->OnPlayerSwipe.Subscribe(&rec, &Recorder::On);
    }
    // One touch from `from` at time 0 to `to` at `seconds`, started on `on`.
    void Touch(Vector2 from, Vector2 to, float seconds, engine::Object* on) {
        // The clock starts at 10, so the duration has to come from the difference of the two
        // times. A touch of 1 second ends at 11, which a float holds exactly, so the upper limit
        // is hit without rounding.
        input->OnStartTouch.Raise(from, 10.0f, on);
        input->OnEndTouch.Raise(to, 10.0f + seconds);
    }
    engine::Engine e;
    engine::Object* character = nullptr;
    SwipeDetection* detector = nullptr;
    InputManager* input = nullptr;
    Recorder rec;
};
}  // namespace

TEST_F(Swipes, DistanceAndDurationAreInclusiveBoundaries) {
    struct Case {
        Vector2 to;
        float seconds;
        bool accepted;
    };
    // The largest float below 0.2, so the rejected case misses the minimum distance by the
    // smallest possible step.
    const float shorter = std::nextafter(0.2f, 0.0f);
    for (Case c : {Case{{0.2f, 0}, 0.5f, true}, Case{{shorter, 0}, 0.5f, false}, Case{{1, 0}, 1.0f, true},
                   Case{{1, 0}, 1.001f, false}, Case{{0, 0}, 0.1f, false}}) {
        rec.swipes.clear();
        Touch({0, 0}, c.to, c.seconds, character);
        EXPECT_EQ(rec.swipes.size(), c.accepted ? 1u : 0u) << c.to.x << " in " << c.seconds << " s";
        EXPECT_FALSE(detector->objectTouched) << "idle again after every touch";
    }
}

TEST_F(Swipes, DirectionMustBeStrictlyWithinTheThresholdOfAnAxis) {
    // What the detector computes for a swipe a little off the x axis.
    Vector2 v{0.9f, 0.43588989f};
    // Repeats the detector's arithmetic in floats, so the threshold can be set to the very value
    // it will compare, about 0.9.
    Vector2 unit = v / v.Magnitude();
    float dot = Vector2::Dot({1, 0}, unit);
    detector->directionThreshold = dot;
    Touch({0, 0}, v, 0.2f, character);
    EXPECT_TRUE(rec.swipes.empty()) << "a dot product equal to the threshold is not enough";
    // Lowering the threshold by one float step lets the same swipe through, which places the
    // boundary exactly.
    detector->directionThreshold = std::nextafter(dot, 0.0f);
    Touch({0, 0}, v, 0.2f, character);
    ASSERT_EQ(rec.swipes.size(), 1u);
    EXPECT_EQ(rec.swipes[0].second, Directions::right);

    // At 0.9 a diagonal fails, as its dot product with either axis is about 0.707, while {1, 0.1}
    // gives about 0.995 and counts as right.
    detector->directionThreshold = 0.9f;
    rec.swipes.clear();
    Touch({0, 0}, {1, 1}, 0.2f, character);
    EXPECT_TRUE(rec.swipes.empty()) << "45 degrees is no swipe";
    for (auto [to, dir] : {std::pair{Vector2{0, 1}, Directions::up}, std::pair{Vector2{0, -1}, Directions::down},
                           std::pair{Vector2{-1, 0}, Directions::left}, std::pair{Vector2{1, 0.1f}, Directions::right}}) {
        rec.swipes.clear();
        Touch({0, 0}, to, 0.2f, character);
        ASSERT_EQ(rec.swipes.size(), 1u);
        EXPECT_EQ(rec.swipes[0].second, dir);
    }
    // Below cos 45 degrees both axes pass; vertical wins by the fixed order.
    detector->directionThreshold = 0.5f;
    rec.swipes.clear();
    Touch({0, 0}, {1, 1}, 0.2f, character);
    ASSERT_EQ(rec.swipes.size(), 1u);
    EXPECT_EQ(rec.swipes[0].second, Directions::up);
}

TEST_F(Swipes, TheSwipedObjectIsTheOneUnderTheStartAndEmptySpaceRaisesNothing) {
    engine::Object* other = e.CreateObject("Other");
    input->OnStartTouch.Raise({0, 0}, 1.0f, character);
    input->OnEndTouch.Raise({1, 0}, 1.2f);
    ASSERT_EQ(rec.swipes.size(), 1u);
    EXPECT_EQ(rec.swipes[0].first, character);
    (void)other;
    rec.swipes.clear();
    // The touch is long and quick enough to be a swipe, so the null object alone must be what
    // keeps it from being raised.
    Touch({0, 0}, {1, 0}, 0.2f, nullptr);
    EXPECT_TRUE(rec.swipes.empty());
    // An end with no start seen.
    input->OnEndTouch.Raise({1, 0}, 3.0f);
    EXPECT_TRUE(rec.swipes.empty());
}
