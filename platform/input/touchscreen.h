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

    // Each returns true when the event belongs to the primary touch (and so changed it).
    bool Down(long long finger, Vector2 p, double t);
    bool Move(long long finger, Vector2 p);
    bool Up(long long finger, Vector2 p);

private:
    bool pressed_ = false;
    Vector2 position_{};
    double pressTime_ = 0;
    long long finger_ = 0;
};

}  // namespace engine
