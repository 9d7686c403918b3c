/*
 * Feeds hand-built SDL events to the event pump and checks the game events that come out: touches
 * in reference pixels, named keys, and pause, resume and quit. Most tests translate events
 * directly, one at a time; the last goes through SDL's real queue with Poll. The pump remembers
 * whether it is paused, so the order of events within a test matters. The renderer supplies the
 * frame's place in the window, which touches are measured against.
 */
#include "platform/video/sdl_event_pump.h"

#include <gtest/gtest.h>

#include "video_test_support.h"

using namespace engine;
using namespace videotest;
using Type = BackendEvent::Type;

namespace {

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartSdl();
        std::string error;
        // 1000 x 1000: the reference frame is 562 px wide in the middle, bars left and right.
        renderer_ = SdlRenderer::CreateOffscreen(1000, 1000, error);
        ASSERT_TRUE(renderer_) << error;
    }
    // The same pump serves each call within a test, so its state carries over from one call to the
    // next.
    std::vector<BackendEvent> Run(const std::vector<SDL_Event>& events) {
        std::vector<BackendEvent> out;
        for (const auto& e : events) pump_.Translate(e, *renderer_, out);
        return out;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, and ms is in
    // milliseconds.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id, Uint32 ms) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        e.tfinger.timestamp = ms;
        return e;
    }
    // Only the scancode is filled in, so that is all the pump has to name a key by. A repeat other
    // than zero marks a key being held down.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    // Constructed with the fixture, before SetUp starts SDL, so its constructor cannot count on
    // SDL running.
    SdlEventPump pump_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(EventPumpTest, FingersBecomeTouchesInReferencePixels) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    auto out = Run({Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7, 1500), mouse, Finger(SDL_FINGERMOTION, 0.05f, 0.5f, 7, 1600),
                    Finger(SDL_FINGERUP, 0.05f, 1.0f, 7, 1700)});
    ASSERT_EQ(out.size(), 3u);  // the mouse event is not doubled into a touch
    EXPECT_EQ(out[0].type, Type::TouchDown);
    // The frame is 1000 / 1920 of its reference size and begins 218.75 px from the left. The
    // finger is at 500 px, so (500 - 218.75) * 1.92 = 540; down the window, 250 * 1.92 = 480.
    EXPECT_NEAR(out[0].x, 540, 0.01);
    EXPECT_NEAR(out[0].y, 480, 0.01);
    EXPECT_DOUBLE_EQ(out[0].time, 1.5);
    EXPECT_EQ(out[0].finger, 7);
    // A drag that leaves the frame into the bar is clamped to its edge, not lost.
    EXPECT_EQ(out[1].type, Type::TouchMove);
    // The finger is at 50 px, inside the left bar, which unclamped would come to -324.
    EXPECT_EQ(out[1].x, 0);
    EXPECT_NEAR(out[1].y, 960, 0.01);
    EXPECT_EQ(out[2].type, Type::TouchUp);
    EXPECT_EQ(out[2].y, 1920);
    EXPECT_DOUBLE_EQ(out[2].time, 1.7);
    // A touch that starts in a bar is not the game's.
    EXPECT_TRUE(Run({Finger(SDL_FINGERDOWN, 0.02f, 0.5f, 1, 0)}).empty());
}

TEST_F(EventPumpTest, KeysAreNamedRepeatsAndUnknownKeysDropped) {
    const std::pair<SDL_Scancode, const char*> names[] = {
        {SDL_SCANCODE_ESCAPE, "Escape"},     {SDL_SCANCODE_AC_BACK, "Back"},     {SDL_SCANCODE_LCTRL, "LeftControl"},
        {SDL_SCANCODE_RCTRL, "RightControl"}, {SDL_SCANCODE_LSHIFT, "LeftShift"}, {SDL_SCANCODE_RSHIFT, "RightShift"},
        {SDL_SCANCODE_SPACE, "Space"},       {SDL_SCANCODE_RETURN, "Return"},    {SDL_SCANCODE_F11, "F11"},
        {SDL_SCANCODE_LEFT, "Left"},         {SDL_SCANCODE_RIGHT, "Right"},      {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_DOWN, "Down"},         {SDL_SCANCODE_A, "A"},              {SDL_SCANCODE_S, "S"},
        {SDL_SCANCODE_Z, "Z"},               {SDL_SCANCODE_0, "Digit0"},         {SDL_SCANCODE_1, "Digit1"},
        {SDL_SCANCODE_9, "Digit9"},          {SDL_SCANCODE_TAB, "Tab"},
    };
    for (auto [code, name] : names) {
        auto out = Run({Key(SDL_KEYDOWN, code), Key(SDL_KEYDOWN, code, 1), Key(SDL_KEYUP, code)});
        // Three events go in and two come out: the repeated press in the middle is dropped.
        ASSERT_EQ(out.size(), 2u) << name;
        EXPECT_EQ(out[0].type, Type::KeyDown);
        EXPECT_EQ(out[0].key, name);
        EXPECT_EQ(out[1].type, Type::KeyUp);
        EXPECT_EQ(out[1].key, name);
    }
    EXPECT_TRUE(Run({Key(SDL_KEYDOWN, SDL_SCANCODE_F5), Key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)}).empty());
}

TEST_F(EventPumpTest, WindowStateBecomesPauseResumeAndQuit) {
    auto out = Run({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN), Plain(SDL_APP_DIDENTERBACKGROUND),
                    Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_SHOWN),
                    Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND),
                    Window(SDL_WINDOWEVENT_RESTORED),  // un-maximising a running window is no resume
                    Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT)});
    // MINIMIZED, HIDDEN and DIDENTERBACKGROUND all say the game is out of sight and give one
    // Pause; RESTORED and SHOWN give one Resume. The next two events make a second pair, the
    // RESTORED after them adds nothing, and CLOSE with SDL_QUIT gives a single Quit. Ten events
    // become five.
    std::vector<Type> types;
    for (auto& e : out) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Pause, Type::Resume, Type::Pause, Type::Resume, Type::Quit}));
    EXPECT_FALSE(pump_.paused());
}

TEST_F(EventPumpTest, PollReadsSdlsQueue) {
    // SDL queues events of its own, such as those for windows and devices; left in, they could
    // upset the count below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto down = Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3, 0);
    auto key = Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    auto out = pump_.Poll(*renderer_);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::TouchDown);
    EXPECT_NEAR(out[0].y, 960, 0.01);
    EXPECT_EQ(out[1].key, "Space");
    // The key was built without a time, and SDL_PushEvent stamps an event as it is queued, so its
    // time is close to now.
    EXPECT_NEAR(out[1].time, SDL_GetTicks() / 1000.0, 1.0);
    EXPECT_TRUE(pump_.Poll(*renderer_).empty());
    // SDL turns the mouse into touches but not touches into mouse events, so a click or a finger
    // reaches the game once, as a touch. This is why the pump can ignore mouse buttons.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "1");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
}

}  // namespace
