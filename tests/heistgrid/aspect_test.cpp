// Heistgrid on phones of every shape from 4:3 to 21:9: the interface keeps to its edges, the
// backgrounds cover the screen, and the board stays whole, centred and clear of the bars.
#include <algorithm>

#include "platform/video/camera.h"
#include "platform/ui/scene_drawer.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/reference_frame.h"
#include "heistgrid_fixture.h"

namespace {
using engine::Rect;

// The parameter is the height of the reference frame, while the checks keep the width at 1080: a
// height of 1440 is the 4:3 screen and 2520 the 21:9 one.
class Aspects : public HeistgridFixture, public testing::WithParamInterface<float> {
protected:
    // The base set-up puts the frame back to its usual height, so the parameter has to be set
    // after it; in the other order each case would run on the same screen shape.
    void SetUp() override {
        HeistgridFixture::SetUp();
        engine::ReferenceFrame::SetHeight(GetParam());
    }
    float Height() const { return GetParam(); }

    // Looks the object up again on each call, so the rectangle belongs to the screen shown now. An
    // ASSERT cannot be used in a function that returns a value, so a missing object records a
    // failure and yields an empty rectangle.
    Rect RectOf(const std::string& path) {
        auto& e = runner->engine();
        engine::Object* o = e.FindPath(path);
        EXPECT_TRUE(o) << path;
        if (!o) return {};
        auto r = engine::UiLayout::ScreenRect(*o, e.FindFirst<engine::Camera>());
        EXPECT_TRUE(r) << path;
        return r ? *r : Rect{};
    }
    // A missing object's empty rectangle would pass these four bounds; the failure then comes from
    // RectOf.
    void ExpectOnScreen(const std::string& path) {
        Rect r = RectOf(path);
        EXPECT_GE(r.x, 0) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.x + r.w, 1080) << path;
        EXPECT_LE(r.y + r.h, Height()) << path;
    }
    // Every picture drawn as a background (a full-screen one) covers the whole screen.
    void ExpectBackgroundCovers() {
        engine::DrawList list;
        runner->host().Collect(list);
        int backgrounds = 0;
        for (const auto& c : list.commands) {
            // Backgrounds are recognised by their image path in the draw list, so what counts is
            // what gets drawn, not what the scene holds.
            if (c.image.find("/background_") == std::string::npos) continue;
            ++backgrounds;
            EXPECT_LE(c.dest.x, 0) << c.image;
            EXPECT_LE(c.dest.y, 0) << c.image;
            EXPECT_GE(c.dest.x + c.dest.w, 1080) << c.image;
            EXPECT_GE(c.dest.y + c.dest.h, Height()) << c.image;
        }
        // Without a match the loop would have checked nothing and still passed.
        EXPECT_GE(backgrounds, 1);
    }
};

TEST_P(Aspects, EveryScreenFillsTheScreenWithItsPartsInPlace) {
    StartGame();
    runner->RunFrames(2);
    ExpectBackgroundCovers();
    for (const char* p : {"Canvas/Title", "Canvas/Tagline", "Canvas/PlayBtn", "Canvas/ExitBtn"}) ExpectOnScreen(p);
    // The title stays on the background's banner, 835 px down the 1920 px tall picture.
    const Rect bg = RectOf("Canvas/Background"), title = RectOf("Canvas/Title");
    // The banner moves with the scaled picture: if the background were drawn 2400 px high from y
    // 0, its banner would be at 2400 * 835 / 1920, about 1044.
    EXPECT_NEAR(title.y + title.h / 2, bg.y + bg.h * 835 / 1920, 1);
    EXPECT_NEAR(RectOf("Canvas/ExitBtn").y + RectOf("Canvas/ExitBtn").h, Height() - 45, 1) << "kept to the bottom edge";

    ASSERT_TRUE(runner->TapObject("Canvas/PlayBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/DifficultyPanel/Panel/HardBtn"));
    runner->RunFrames(2);
    ExpectBackgroundCovers();
    const Rect heading = RectOf("Canvas/DifficultyTitle");
    EXPECT_NEAR(heading.y, 80, 1) << "kept to the top edge";
    for (int level : {1, 6, 31, 32}) {
        std::string p = "Canvas/Content/" + std::to_string(level);
        ExpectOnScreen(p);
        EXPECT_GE(RectOf(p).y, heading.y + heading.h) << p << " is under the title";
    }

    ASSERT_TRUE(runner->TapObject("Canvas/BackBtn"));
    runner->RunFrames(2);
    ASSERT_TRUE(runner->TapObject("Canvas/PlayBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/DifficultyPanel/Panel/EasyBtn"));
    runner->RunFrames(2);
    ASSERT_TRUE(runner->TapObject("Canvas/Content/1"));
    runner->RunFrames(2);
    // The board can be played once the loading panel is gone, so the measurements below are of the
    // screen the player sees.
    Continue();
    ExpectBackgroundCovers();
    const Rect top = RectOf("Canvas/LevelTitle");
    const Rect undo = RectOf("Canvas/BottomBar/UndoBtn");
    EXPECT_NEAR(RectOf("Canvas/TopBar/PauseBtn").y, 95, 1);
    EXPECT_NEAR(undo.y + undo.h, Height() - 65, 1);
    // The board: every tile and character between the bars, the board centred across.
    float left = 1080, right = 0;
    int tiles = 0;
    auto& e = runner->engine();
    // Tiles are two levels below Grid, as row and column, so the grandparent's name picks them
    // out, and the null checks pass over objects near the root. A failed ASSERT_TRUE in here
    // leaves the lambda for that one object; the walk goes on.
    e.ForEachObject([&](engine::Object& o) {
        if (!o.parent() || !o.parent()->parent() || o.parent()->parent()->name() != "Grid") return;
        auto r = engine::UiLayout::ScreenRect(o, e.FindFirst<engine::Camera>());
        ASSERT_TRUE(r);
        ++tiles;
        left = std::min(left, r->x);
        right = std::max(right, r->x + r->w);
        EXPECT_GE(r->y, top.y + top.h) << "tile " << o.parent()->name() << "/" << o.name() << " under the level's title";
        EXPECT_LE(r->y + r->h, undo.y) << "tile " << o.parent()->name() << "/" << o.name() << " over the bottom bar";
    });
    EXPECT_EQ(tiles, 44) << "the shipped board's tiles";
    // 540 is half of the 1080 width; tiles reaching from 90 to 990, for example, would be centred.
    EXPECT_NEAR((left + right) / 2, 540, 1);
    ExpectOnScreen("Thief");
}

// A test name may hold just letters, digits and underscores, so each height is cast to int first:
// 2337.0 becomes 2337, without a decimal point.
INSTANTIATE_TEST_SUITE_P(Heights, Aspects, testing::Values(1440.0f, 1920.0f, 2337.0f, 2400.0f, 2520.0f),
                         [](const testing::TestParamInfo<float>& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
