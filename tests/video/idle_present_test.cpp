// A screen where nothing moves shows no new frame, and one where something small moves shows only
// that: the game is run headless through the application's loop, which draws and presents every
// frame as a window's does, with the offscreen backend counting presents and what they showed.
#include <gtest/gtest.h>

#include "heistgrid/heistgrid_game.h"
#include "platform/core/object.h"
#include "platform/runtime/headless_runner.h"
#include "video_test_support.h"

using namespace engine;

namespace {

class IdlePresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        videotest::StartSdl();
        Content::SetDirForTests(PUZZLES_SOURCE_CONTENT_DIR);
        std::string error;
        // The window's size: pictures rasterised as a player sees them.
        renderer = SdlRenderer::CreateOffscreen(540, 960, error);
        ASSERT_TRUE(renderer) << error;
        GameHost::Config config;
        config.screens = Heistgrid::HeistgridGame::Module().screens;
        runner = std::make_unique<HeadlessRunner>(std::move(config), 1.0 / 60, renderer.get());
    }

    // Runs game time a frame at a time, each drawn and presented by the loop.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / runner->frameTime() + 0.5);
        for (int i = 0; i < frames; ++i) {
            runner->RunFrames(1);
            for (const Rect& r : renderer->LastPresentedArea()) shownArea += r.w * r.h;
        }
    }
    // Presents and the shown area (as a share of the whole output) over some game time.
    std::pair<std::uint64_t, double> Measure(double seconds) {
        const auto before = renderer->Presents();
        shownArea = 0;
        Run(seconds);
        return {renderer->Presents() - before, shownArea / (540.0 * 960.0)};
    }
    bool Shown(const std::string& path) {
        Object* o = runner->engine().FindPath(path);
        return o && o->activeInHierarchy();
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<HeadlessRunner> runner;
    double shownArea = 0;
};

TEST_F(IdlePresentTest, StillScreensPresentNothingAndMovingPartsOnlyWhatTheyCover) {
    Run(1.0);
    EXPECT_GT(renderer->Presents(), 0u) << "the first frame is shown";
    EXPECT_EQ(Measure(1.0).first, 0u) << "the home screen waits for a tap";

    ASSERT_TRUE(runner->TapObject("Canvas/PlayBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/DifficultyPanel/Panel/EasyBtn"));
    Run(0.5);
    EXPECT_EQ(Measure(1.0).first, 0u) << "the level list waits for a tap";
    ASSERT_TRUE(runner->TapObject("Canvas/Content/1"));
    ASSERT_TRUE(runner->RunUntil([&] { return Shown("Canvas/LoaderPanel/ContinueBtn"); }, 200));
    ASSERT_TRUE(runner->TapObject("Canvas/LoaderPanel/ContinueBtn"));

    // Level 1's tutorial hand moves: every frame shows a little, no more than the hand and its
    // box cover.
    Run(0.2);
    ASSERT_TRUE(Shown("Demo/Hand"));
    auto [handPresents, handArea] = Measure(1.0);
    EXPECT_GT(handPresents, 30u);
    EXPECT_LT(handArea / static_cast<double>(handPresents), 0.1) << "share of the frame shown per present";

    // Once the hand has gone, the board waits for a swipe; only the coin bobs, and only the few
    // frames where it moves by a whole pixel show its square (its tile is about 1% of the frame).
    Run(4.0);
    ASSERT_FALSE(Shown("Demo/Hand"));
    auto [coinPresents, coinArea] = Measure(1.0);
    EXPECT_LT(coinPresents, 60u);
    if (coinPresents > 0) {
        EXPECT_LT(coinArea / static_cast<double>(coinPresents), 0.02);
    }
}

}  // namespace
