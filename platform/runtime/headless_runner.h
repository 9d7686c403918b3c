#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/game_host.h"

namespace engine {

// Runs a game with no window at a fixed frame time (1/60 s unless told): for N frames, for some
// game seconds or until a condition holds. Input goes in through the same path as a finger's
// (backend events routed to the interface or the input system), stamped with game time.
class HeadlessRunner {
public:
    explicit HeadlessRunner(GameHost::Config config, double frameTime = 1.0 / 60);

    GameHost& host() { return *host_; }
    Engine& engine() { return host_->engine(); }
    double frameTime() const { return frameTime_; }

    void RunFrames(int frames);
    void RunSeconds(double seconds);
    // Runs until `condition` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);

    // Touches in reference pixels, origin top left (as a script writes them).
    void TouchDown(float x, float y);
    void TouchMove(float x, float y);
    void TouchUp(float x, float y);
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
    void Send(BackendEvent::Type type, float x, float y);
    std::unique_ptr<GameHost> host_;
    double frameTime_;
};

}  // namespace engine
