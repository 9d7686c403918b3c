#include "platform/runtime/headless_runner.h"

#include <stdexcept>

#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"

namespace engine {

HeadlessRunner::HeadlessRunner(GameHost::Config config, double frameTime) : frameTime_(frameTime) {
    std::string error;
    host_ = GameHost::Create(std::move(config), error);
    if (!host_) throw std::runtime_error(error);
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) host_->Frame(frameTime_);
}

void HeadlessRunner::RunSeconds(double seconds) {
    double end = engine().time() + seconds - 1e-9;
    while (engine().time() < end) host_->Frame(frameTime_);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        host_->Frame(frameTime_);
    }
    return condition();
}

void HeadlessRunner::Send(BackendEvent::Type type, float x, float y) {
    BackendEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.time = engine().time();
    host_->Inject(e);
}

void HeadlessRunner::TouchDown(float x, float y) { Send(BackendEvent::Type::TouchDown, x, y); }
void HeadlessRunner::TouchMove(float x, float y) { Send(BackendEvent::Type::TouchMove, x, y); }
void HeadlessRunner::TouchUp(float x, float y) { Send(BackendEvent::Type::TouchUp, x, y); }

void HeadlessRunner::Tap(float x, float y) {
    TouchDown(x, y);
    RunFrames(1);
    TouchUp(x, y);
    RunFrames(1);
}

void HeadlessRunner::Swipe(float x1, float y1, float x2, float y2, double seconds) {
    TouchDown(x1, y1);
    RunFrames(1);
    double start = engine().time() - frameTime_;
    for (;;) {
        double t = (engine().time() - start) / (seconds > 0 ? seconds : 1);
        if (t >= 1 - 1e-9) break;
        TouchMove(x1 + (x2 - x1) * static_cast<float>(t), y1 + (y2 - y1) * static_cast<float>(t));
        RunFrames(1);
    }
    TouchMove(x2, y2);
    TouchUp(x2, y2);
    RunFrames(1);
}

void HeadlessRunner::KeyDown(const std::string& name) {
    BackendEvent e;
    e.type = BackendEvent::Type::KeyDown;
    e.key = name;
    e.time = engine().time();
    host_->Inject(e);
}

void HeadlessRunner::KeyUp(const std::string& name) {
    BackendEvent e;
    e.type = BackendEvent::Type::KeyUp;
    e.key = name;
    e.time = engine().time();
    host_->Inject(e);
}

void HeadlessRunner::Key(const std::string& name) {
    KeyDown(name);
    RunFrames(1);
    KeyUp(name);
    RunFrames(1);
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
    if (!CentreOf(path, x, y)) return false;
    Tap(x, y);
    return true;
}

}  // namespace engine
