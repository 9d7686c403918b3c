#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/script.h"
#include "platform/runtime/app_loop.h"
#include "platform/runtime/game_host.h"
#include "platform/runtime/headless_backend.h"

namespace engine {

class Renderer;

// Runs a game with no window through the application's loop, at a fixed frame time (1/60 s unless
// told): for N frames, for some game seconds or until a condition holds. With a renderer, each
// frame is drawn and presented into it as a window's would be. Input goes in through the same path
// as a finger's (backend events routed to the interface or the input system), stamped with game
// time; taps, swipes and key presses are played as a script plays them.
class HeadlessRunner {
public:
    explicit HeadlessRunner(GameHost::Config config, double frameTime = 1.0 / 60, Renderer* renderer = nullptr);

    GameHost& host() { return *loop_->game(); }
    Engine& engine() { return host().engine(); }
    AppLoop& loop() { return *loop_; }
    HeadlessBackend& backend() { return backend_; }
    double frameTime() const { return frameTime_; }

    void RunFrames(int frames);
    void RunSeconds(double seconds);
    // Runs until `condition` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);

    // Touches in reference pixels, origin top left (as a script writes them), sent for the next frame.
    void TouchDown(float x, float y);
    void TouchMove(float x, float y);
    void TouchUp(float x, float y);
    // A touch down and up, a frame apart.
    void Tap(float x, float y);
    // A straight swipe over `seconds`, one move a frame; returns when the finger is up.
    void Swipe(float x1, float y1, float x2, float y2, double seconds);
    // Presses and releases a key (by name) a frame apart.
    void Key(const std::string& name);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    // The centre of an object's drawn rectangle, in reference pixels; false when it has none.
    bool CentreOf(const std::string& path, float& x, float& y);
    // Taps the centre of an object; false when there is no such object or rectangle.
    bool TapObject(const std::string& path);

private:
    // Plays one script command to its end, a frame at a time.
    void Play(Script::Command command);
    void Send(BackendEvent::Type type, float x, float y);

    HeadlessBackend backend_;
    std::unique_ptr<AppLoop> loop_;
    double frameTime_;
};

}  // namespace engine
