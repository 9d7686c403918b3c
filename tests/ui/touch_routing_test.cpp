/*
 * Sends simulated touches through a headless game and checks where each one ends up: at the
 * interface, counted by a static click counter, or in the world, logged with its time by a
 * listener on the primary contact action. The fixture makes a new runner, controls and listener
 * for each test and runs one frame first. A test then sends touches, lets frames run and reads
 * both records.
 */
#include <gtest/gtest.h>

#include "common/layout_kit.h"
#include "common/popups.h"
#include "heistgrid/input_master.h"
#include "platform/automation/script.h"
#include "platform/automation/script_host.h"
#include "platform/automation/script_player.h"
#include "platform/runtime/headless_runner.h"
#include "platform/ui/button.h"
#include "platform/video/camera.h"

using namespace engine;

namespace {
// A button at the centre of the screen, a popup that starts hidden, and the game's touch actions.
struct Screen {
    // Static because the click handler captures nothing; the count therefore outlives a test, and
    // SetUp has to set it back to zero.
    static inline int clicks = 0;
    static void Build(Engine& e) {
        e.CreateObject("MainCamera")->AddComponent<Camera>();
        Object* canvas = LayoutKit::Canvas(e, "Canvas");
        LayoutKit::MakeButton(canvas, "Btn", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, "", [] { ++clicks; });
        Popups::Frame(canvas, PopupLook{}, "Popup", {600, 400}, "");
    }
};

// std::to_string keeps six decimals, so comparing whole log lines compares times to the
// microsecond.
struct Listener {
    std::vector<std::string> log;
    void Started(const CallbackContext& c) { log.push_back("started " + std::to_string(c.startTime())); }
    void Canceled(const CallbackContext& c) { log.push_back("canceled " + std::to_string(c.time())); }
};

class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::clicks = 0;
        GameHost::Config config;
        config.screens = {{"s", Screen::Build}};
        run = std::make_unique<HeadlessRunner>(std::move(config));
        controls = std::make_unique<InputMaster>();
        controls->Enable();
        auto touch = controls->Touch();
        touch.PrimaryContact()->started.Subscribe(&listener, &Listener::Started);
        touch.PrimaryContact()->canceled.Subscribe(&listener, &Listener::Canceled);
        run->RunFrames(1);
    }
    std::unique_ptr<HeadlessRunner> run;
    std::unique_ptr<InputMaster> controls;
    Listener listener;
};
}  // namespace

TEST_F(Routing, APressAndReleaseOnTheSameButtonClicksIt) {
    run->Tap(540, 960);
    EXPECT_EQ(Screen::clicks, 1);
    // Pressed on the button, released beside it: no click.
    run->TouchDown(540, 960);
    run->RunFrames(1);
    // This point is well outside the button, which spans 340 to 740 across and 860 to 1060 down.
    run->TouchUp(100, 100);
    run->RunFrames(1);
    EXPECT_EQ(Screen::clicks, 1);
    EXPECT_TRUE(listener.log.empty()) << "touches that start on the interface never reach the world";
}

TEST_F(Routing, AShownPopupIsModalAndOtherTouchesReachTheWorldWithTheirTimes) {
    run->engine().FindPath("Canvas/Popup")->SetActive(true);
    run->Tap(540, 960);
    EXPECT_EQ(Screen::clicks, 0) << "the popup covers the button";
    EXPECT_TRUE(listener.log.empty());
    run->engine().FindPath("Canvas/Popup")->SetActive(false);
    run->RunFrames(2);
    // Read just before the touch goes in, so the logged time has to be that of the injection, not
    // of a later frame.
    double down = run->engine().time();
    run->TouchDown(100, 1800);
    run->RunFrames(3);
    double up = run->engine().time();
    run->TouchUp(120, 1800);
    run->RunFrames(1);
    ASSERT_EQ(listener.log.size(), 2u);
    EXPECT_EQ(listener.log[0], "started " + std::to_string(down));
    EXPECT_EQ(listener.log[1], "canceled " + std::to_string(up));
}

TEST_F(Routing, AScriptDrivesTheTouchActionsThroughTheSamePath) {
    struct Host : ScriptHost {
        HeadlessRunner& r;
        explicit Host(HeadlessRunner& run) : r(run) {}
        Engine& engine() override { return r.engine(); }
        void Inject(const BackendEvent& e) override { r.host().Inject(e); }
        double InputClock() override { return r.engine().time(); }
        bool Screenshot(const std::filesystem::path&, std::string& error) override {
            error = "no screen here";
            return false;
        }
        std::filesystem::path DataDir() override { return {}; }
    } host(*run);
    std::string error;
    auto script = Script::Parse("touch-down 100 1800\nwait 0.5\ntouch-up 300 1800\nwait 0.1\ntap-object Canvas/Btn\n", "t.txt", error);
    ASSERT_TRUE(script) << error;
    ScriptPlayer player(std::move(*script), host);
    double start = run->engine().time();
    // At most 200 frames, about 3.3 seconds of game time, so a script that never finishes fails
    // below instead of hanging; its waits add up to 0.6 seconds. Tick comes before Frame, so the
    // touch-down goes in while the clock still reads start.
    for (int i = 0; i < 200 && !player.finished(); ++i) {
        player.Tick();
        run->host().Frame(1.0 / 60);
    }
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.exitStatus(), 0) << player.failure();
    ASSERT_EQ(listener.log.size(), 2u);
    EXPECT_EQ(listener.log[0], "started " + std::to_string(start));
    // The word and its space take nine characters, so the number begins at index 9. Its rounding
    // is at most half a microsecond, within the 1e-6 allowed.
    double canceledAt = std::stod(listener.log[1].substr(9));
    EXPECT_NEAR(canceledAt - start, 0.5 + 1.0 / 60, 1e-6) << "the wait, after the down's frame";
    EXPECT_EQ(Screen::clicks, 1);
}
