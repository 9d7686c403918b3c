#pragma once
#include "platform/math/vector2.h"

namespace engine {

// The primary touch: the first finger down until it lifts; other fingers meanwhile are ignored.
// Positions are screen pixels of the reference space (origin bottom left, y up).
class Touchscreen {
public:
    bool IsPressed() const { return pressed_; }
    Vector2 Position() const { return position_; }
    double PressTime() const { return pressTime_; }
    long long finger() const { return finger_; }

    // Each returns true when the event changed the primary touch.
    bool Down(long long finger, Vector2 p, double t) {
        if (pressed_) return false;
        pressed_ = true;
        finger_ = finger;
        position_ = p;
        pressTime_ = t;
        return true;
    }
    bool Move(long long finger, Vector2 p) {
        if (!pressed_ || finger != finger_) return false;
        position_ = p;
        return true;
    }
    bool Up(long long finger, Vector2 p) {
        if (!pressed_ || finger != finger_) return false;
        pressed_ = false;
        position_ = p;
        return true;
    }

private:
    bool pressed_ = false;
    Vector2 position_{};
    double pressTime_ = 0;
    long long finger_ = 0;
};

// The pointer, fed by the primary touch: a tap is a pointer press.
class Pointer {
public:
    Vector2 Position() const { return position_; }
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }

    void BeginFrame() { pressedThisFrame_ = releasedThisFrame_ = false; }
    void Set(Vector2 p, bool pressed) {
        position_ = p;
        if (pressed && !pressed_) pressedThisFrame_ = true;
        if (!pressed && pressed_) releasedThisFrame_ = true;
        pressed_ = pressed;
    }

private:
    Vector2 position_{};
    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

}  // namespace engine
