// The reference frame on screens of any shape: its height follows the aspect within 4:3 to 21:9,
// interface parts keep to their edges, backdrops cover, and the camera keeps the world's scale.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_drawer.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"
#include "platform/video/reference_frame.h"

namespace {
using engine::ReferenceFrame;

// Every test leaves the frame as the headless default has it.
class Frame : public testing::Test {
protected:
    // The height is shared by the whole process. GoogleTest runs this even after a failed ASSERT,
    // so the next test does not inherit an odd height.
    void TearDown() override { ReferenceFrame::SetHeight(ReferenceFrame::kDesignHeight); }
};

TEST_F(Frame, HeightFollowsTheOutputsAspectWithinFourThirdsToTwentyOneNinths) {
    struct Case {
        float w, h, height;
    };
    // The height is 1080 * h / w, rounded and kept within 1440 to 2520. 390 x 844 gives 2337.2, so
    // 2337; 1000 x 1000 gives 1080 and is raised to 1440; 100 x 1000 gives 10800 and is cut to
    // 2520.
    for (auto c : {Case{1080, 1920, 1920}, Case{540, 960, 1920}, Case{390, 844, 2337}, Case{360, 800, 2400},
                   Case{768, 1024, 1440}, Case{1170, 2532, 2337}, Case{1000, 1000, 1440}, Case{100, 1000, 2520},
                   Case{1920, 1080, 1440}}) {
        ReferenceFrame::FitOutput(c.w, c.h);
        EXPECT_FLOAT_EQ(ReferenceFrame::Height(), c.height) << c.w << " x " << c.h;
    }
    // The loop ended at 1440, so this call does change the height. The calls after it depend on
    // the 2520 it leaves.
    EXPECT_TRUE(ReferenceFrame::FitOutput(100, 1000));
    EXPECT_FALSE(ReferenceFrame::FitOutput(200, 2000)) << "the same height again is no change";
    EXPECT_FALSE(ReferenceFrame::FitOutput(0, 500)) << "a window without size changes nothing";
    EXPECT_FLOAT_EQ(ReferenceFrame::Height(), 2520);
}

// A canvas with a bar at the top, a button at the bottom, a backdrop, and a camera with a world
// backdrop: where each lands on a 4:3, the design and a 21:9 screen.
TEST_F(Frame, PartsKeepToTheirEdgesAndBackdropsCoverEveryAspect) {
    engine::Engine e;
    engine::Engine::BuildScope scope(e);
    auto* cam = e.CreateObject("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    engine::Object* world = e.CreateObject("WorldBackdrop");
    auto* sr = world->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "b.svg";
    // At the design height one unit is 1920 / 12.8 = 150 pixels, so this size fills 1080 x 1920
    // exactly. At 1440 it would be only 810 wide, and coversView has to enlarge it.
    sr->size = {7.2f, 12.8f};
    sr->coversView = true;
    engine::Object* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Positions are offsets of the part's centre from its anchor with y pointing up, while the
    // rectangles checked below have y pointing down from the top.
    auto make = [&](const char* name, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
        engine::Object* o = e.CreateObject(name, canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchor = anchor;
        rt->size = size;
        o->SetLocalPosition({pos.x, pos.y, 0});
        return o;
    };
    engine::Object* top = make("Top", {0.5f, 1}, {0, -100}, {1080, 200});
    engine::Object* bottom = make("Bottom", {1, 0}, {-80, 80}, {100, 100});
    engine::Object* backdrop = e.CreateObject("Backdrop", canvas);
    backdrop->AddComponent<engine::RectTransform>()->coverAspect = 1080.0f / 1920;

    for (float height : {1440.0f, 1920.0f, 2520.0f}) {
        SCOPED_TRACE(height);
        ReferenceFrame::SetHeight(height);
        EXPECT_EQ(engine::UiLayout::InterfaceRect(*top), (engine::Rect{0, 0, 1080, 200}));
        // The centre is 80 in from the right and 80 up from the bottom: x = 1080 - 80 - 50 = 950,
        // y = height - 80 - 50.
        EXPECT_EQ(engine::UiLayout::InterfaceRect(*bottom), (engine::Rect{950, height - 130, 100, 100}));
        // The interface backdrop and the world's must pass the same checks. The draw list is
        // collected inside the loop because the world's rectangle depends on the height just set.
        for (engine::Rect r : {engine::UiLayout::InterfaceRect(*backdrop), [&] {
                 engine::DrawList list;
                 engine::SceneDrawer::Collect(e, list);
                 return list.commands.at(0).dest;  // the world draws first
             }()}) {
            // A backdrop may hang over the edges. At 2520 it is 1417.5 wide and starts at x =
            // -168.75; at 1440 it stays 1080 x 1920 and starts at y = -240.
            EXPECT_LE(r.x, 0);
            EXPECT_LE(r.y, 0);
            EXPECT_GE(r.x + r.w, 1080);
            EXPECT_GE(r.y + r.h, height);
            EXPECT_NEAR(r.w / r.h, 1080.0f / 1920, 1e-4) << "a backdrop keeps its picture's aspect";
            EXPECT_NEAR(r.x + r.w / 2, 540, 1e-3);
            EXPECT_NEAR(r.y + r.h / 2, height / 2, 1e-3);
        }
    }
}

TEST_F(Frame, ACameraShowsItsOrthographicSizeAtAnyAspect) {
    engine::Engine e;
    engine::Engine::BuildScope scope(e);
    auto* cam = e.CreateObject("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    for (float height : {1440.0f, 1920.0f, 2520.0f}) {
        ReferenceFrame::SetHeight(height);
        // The orthographic size is half the visible height, so 12.8 units always fill the screen:
        // 112.5 pixels per unit at 1440, 150 at 1920.
        EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), height / 12.8f) << height;
    }
}

TEST_F(Frame, ACameraKeepingTheWidthKeepsItsScaleAndZoomsOutOnlyWhereTheFitHeightNeedsIt) {
    engine::Engine e;
    engine::Engine::BuildScope scope(e);
    engine::Object* o = e.CreateObject("Camera");
    o->SetPosition({1, 2, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    cam->keepWidth = true;
    cam->reservedHeight = 640;
    cam->fitHeight = 8.5f;
    struct Case {
        float height, ppu;
    };
    // The scale is the smaller of 1920 / 12.8 = 150 and (height - 640) / 8.5. At 1920 the second
    // is 150.6, so 150 stays; at 1440 only 800 pixels are left for 8.5 units, which gives about
    // 94.1.
    for (auto c : {Case{1920, 150}, Case{2520, 150}, Case{2337, 150}, Case{1440, 800 / 8.5f}}) {
        SCOPED_TRACE(c.height);
        ReferenceFrame::SetHeight(c.height);
        EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), c.ppu);
        // The camera's position is the screen's centre, whatever its height.
        engine::Vector3 s = cam->WorldToScreen({1, 2, 0});
        EXPECT_FLOAT_EQ(s.x, 540);
        EXPECT_FLOAT_EQ(s.y, c.height / 2);
        // One unit right of the centre and two below it, with screen y pointing up: from the
        // camera at (1, 2) that is the world point (2, 0).
        engine::Vector3 w = cam->ScreenToWorld({540 + c.ppu, c.height / 2 - 2 * c.ppu, 0});
        EXPECT_NEAR(w.x, 2, 1e-4);
        EXPECT_NEAR(w.y, 0, 1e-4);
    }
}

}  // namespace
