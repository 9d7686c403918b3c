/*
 * Drives an AppLoop over the headless backend, one loop frame at a time, from a test's calls.
 * Single touches and key events are only queued on the game, so they take effect when a later call
 * runs a frame. Taps, swipes and whole key presses become script commands instead, and those calls
 * run the frames themselves until the command is finished.
 */
#include "platform/runtime/headless_runner.h"

#include <stdexcept>

#include "platform/automation/script_player.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"

namespace engine {

HeadlessRunner::HeadlessRunner(GameHost::Config config, double frameTime, Renderer* renderer)
    : backend_(renderer), frameTime_(frameTime) {
    AppLoop::Options options;
    options.headless = true;
    options.frameTime = frameTime;
    loop_ = std::make_unique<AppLoop>(backend_, AppLoop::Once(std::move(config)), std::move(options));
    // A failed start throws with the backend's last report as its text, so a constructed runner
    // has always started its loop.
    if (!loop_->Start()) throw std::runtime_error(backend_.reports().empty() ? "the game did not start" : backend_.reports().back());
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) loop_->Frame();
}

void HeadlessRunner::RunSeconds(double seconds) {
    // The small tolerance absorbs rounding: sixty frames of 1/60 s may add up to just under 1, and
    // without it RunSeconds(1) could then run a 61st frame.
    double end = engine().time() + seconds - 1e-9;
    while (engine().time() < end) loop_->Frame();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        loop_->Frame();
    }
    // Tested once more because the last frame may have made the condition true; with maxFrames 0
    // this is the only test.
    return condition();
}

void HeadlessRunner::Play(Script::Command command) {
    ScriptPlayer player(Script::Of({std::move(command)}, "HeadlessRunner"), *loop_);
    for (;;) {
        player.Tick();
        // Checked between the tick and the frame, so no extra frame runs once the player has
        // finished.
        if (player.finished()) return;
        loop_->Frame();
    }
}

void HeadlessRunner::Send(BackendEvent::Type type, float x, float y) {
    host().Inject(BackendEvent::Touch(type, x, y, loop_->InputClock()));
}

void HeadlessRunner::TouchDown(float x, float y) { Send(BackendEvent::Type::TouchDown, x, y); }
void HeadlessRunner::TouchMove(float x, float y) { Send(BackendEvent::Type::TouchMove, x, y); }
void HeadlessRunner::TouchUp(float x, float y) { Send(BackendEvent::Type::TouchUp, x, y); }

void HeadlessRunner::Tap(float x, float y) {
    Script::Command c;
    c.kind = Script::Kind::Tap;
    c.numbers = {x, y};
    Play(std::move(c));
}

void HeadlessRunner::Swipe(float x1, float y1, float x2, float y2, double seconds) {
    Script::Command c;
    c.kind = Script::Kind::Swipe;
    c.numbers = {x1, y1, x2, y2, seconds};
    Play(std::move(c));
}

void HeadlessRunner::Key(const std::string& name) {
    Script::Command c;
    c.kind = Script::Kind::Key;
    c.argument = name;
    Play(std::move(c));
}

void HeadlessRunner::KeyDown(const std::string& name) {
    host().Inject(BackendEvent::Key(BackendEvent::Type::KeyDown, name, loop_->InputClock()));
}

void HeadlessRunner::KeyUp(const std::string& name) {
    host().Inject(BackendEvent::Key(BackendEvent::Type::KeyUp, name, loop_->InputClock()));
}

bool HeadlessRunner::CentreOf(const std::string& path, float& x, float& y) {
    Object* o = engine().FindPath(path);
    if (!o) return false;
    auto centre = UiLayout::ScreenCentre(*o, engine().FindFirst<Camera>());
    if (!centre) return false;
    x = centre->x;
    y = centre->y;
    return true;
}

bool HeadlessRunner::TapObject(const std::string& path) {
    float x, y;
    // The coordinates are set only on success, so they must not be read when this fails.
    if (!CentreOf(path, x, y)) return false;
    Tap(x, y);
    return true;
}

}  // namespace engine
