// Reduced motion on Combtrail's board: the bee's hover stops, its flights keep their speed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "combtrail_fixture.h"
#include "platform/services/app_settings.h"

using Combtrail::Directions;

// Plays the same level twice, with the setting off and then on, and compares what was recorded
// frame by frame.
TEST_F(CombtrailFixture, ReducedMotionStillsTheHoverAndTheFlightKeepsItsSpeed) {
    struct Seen {
        float bob = 0;
        std::vector<float> flight;  // the bee's x, frame by frame
    };
    auto watch = [&](bool reduced) {
        Seen seen;
        StartPlay(1);
        // Set after the play screen has started, so the change has to take effect in a running
        // game.
        runner->host().appSettings().Set(engine::AppSettings::Switch::ReducedMotion, reduced);
        runner->RunFrames(2);
        engine::Object* body = bee() ? bee()->body.Get() : nullptr;
        EXPECT_NE(body, nullptr);
        // A fatal assertion cannot be used in a lambda that returns a value, so the check is
        // followed by an explicit return.
        if (!body) return seen;
        for (int i = 0; i < 60; ++i) {
            runner->RunFrames(1);
            // The body's local height is relative to the bee, so it shows the hover alone.
            seen.bob = std::max(seen.bob, std::abs(body->localPosition().y));
        }
        const std::vector<Directions> ways = ShownArrows();
        EXPECT_FALSE(ways.empty());
        if (ways.empty()) return seen;
        // Both runs take the first arrow shown, which gives them the same flight to compare.
        EXPECT_TRUE(TapArrow(ways.front()));
        for (int i = 0; i < 60; ++i) {
            runner->RunFrames(1);
            seen.flight.push_back(bee()->object().position().x);
        }
        return seen;
    };
    const Seen moving = watch(false);
    const Seen still = watch(true);
    EXPECT_GT(moving.bob, 0.01f);
    EXPECT_EQ(still.bob, 0.0f) << "the bee bobs with reduced motion";
    ASSERT_FALSE(moving.flight.empty());
    EXPECT_NE(moving.flight.front(), moving.flight.back()) << "the bee flew";
    // Compared exactly, without tolerance: the hover setting must not alter a single one of the 60
    // positions.
    EXPECT_EQ(still.flight, moving.flight) << "the flight's frames differ with reduced motion";
}
