/*
 * Checks how a touch reaches objects in the world: the dispatcher taps the enabled handlers of the
 * object whose collider is hit, unless a button of the interface lies over that point. Each test
 * starts a new runner on the same screen and reads the count of each handler, so it shows which
 * handler was called and how often.
 */
#include <gtest/gtest.h>

#include "common/layout_kit.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/tap_dispatcher.h"
#include "platform/physics/tap_handler.h"
#include "platform/runtime/headless_runner.h"
#include "platform/video/camera.h"

using namespace engine;

namespace {
struct Counter : TapHandler {
    int taps = 0;
    void OnTap() override { ++taps; }
};

// Two world objects with colliders left and right of the centre, a button over the right one,
// and the dispatcher. One world unit is 1920 / 10 = 192 reference pixels.
struct Screen {
    static void Build(Engine& e) {
        e.CreateObject("MainCamera")->AddComponent<Camera>();
        e.CreateObject("Taps")->AddComponent<TapDispatcher>();
        // An x of -1.5 is 288 pixels left of the centre at 540, so Left covers 156 to 348 across
        // and Right 732 to 924.
        for (auto [name, x] : {std::pair{"Left", -1.5f}, std::pair{"Right", 1.5f}}) {
            Object* o = e.CreateObject(name);
            o->SetPosition({x, 0, 0});
            o->AddComponent<BoxCollider2D>()->size = {1, 1};
            // Two handlers on one object, so that a test can switch one off and see the other
            // still called.
            o->AddComponent<Counter>();
            o->AddComponent<Counter>();
        }
        Object* canvas = LayoutKit::Canvas(e, "Canvas");
        // Centred on Right but only 100 wide, it covers 778 to 878 and leaves a strip of the
        // collider free on either side.
        LayoutKit::MakeButton(canvas, "Btn", "", {0.5f, 0.5f}, {288, 0}, {100, 100}, "", nullptr);
    }
};

class TapDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        GameHost::Config config;
        config.screens = {{"s", Screen::Build}};
        run = std::make_unique<HeadlessRunner>(std::move(config));
        run->RunFrames(1);
    }
    std::vector<int> Taps(const std::string& name) {
        std::vector<int> out;
        for (auto* c : run->engine().FindPath(name)->GetComponents<Counter>()) out.push_back(c->taps);
        return out;
    }
    std::unique_ptr<HeadlessRunner> run;
};
}  // namespace

TEST_F(TapDispatch, ATouchOnAColliderTapsEveryEnabledHandlerOfItsObject) {
    run->TouchDown(540 - 288, 960);
    run->RunFrames(1);
    EXPECT_EQ(Taps("Left"), (std::vector<int>{1, 1})) << "on the frame the finger goes down";
    run->TouchUp(540 - 288, 960);
    EXPECT_EQ(Taps("Left"), (std::vector<int>{1, 1})) << "the release is no second tap";
    run->engine().FindPath("Left")->GetComponents<Counter>()[1]->SetEnabled(false);
    // At 290, off the centre but still inside the collider, which ends at 348.
    run->Tap(540 - 250, 960);
    EXPECT_EQ(Taps("Left"), (std::vector<int>{2, 1}));
    run->Tap(540, 960);
    EXPECT_EQ(Taps("Left"), (std::vector<int>{2, 1})) << "nothing there";
    EXPECT_EQ(Taps("Right"), (std::vector<int>{0, 0}));
}

TEST_F(TapDispatch, TheInterfaceAndHiddenObjectsTakeNoWorldTaps) {
    run->Tap(540 + 288, 960);
    EXPECT_EQ(Taps("Right"), (std::vector<int>{0, 0})) << "the button over it takes the touch";
    // At 908, past the button's edge at 878 and short of the collider's at 924.
    run->Tap(540 + 288 + 80, 960);
    EXPECT_EQ(Taps("Right"), (std::vector<int>{1, 1})) << "beside the button the collider gets it";
    Object* left = run->engine().FindPath("Left");
    left->SetActive(false);
    run->Tap(540 - 288, 960);
    EXPECT_EQ(left->GetComponents<Counter>()[0]->taps, 0);
}
