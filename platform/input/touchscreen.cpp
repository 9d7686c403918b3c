/*
 * Follows one finger at a time: the first one down is tracked until it lifts, and events of others
 * return false.
 */
#include "platform/input/touchscreen.h"

namespace engine {

bool Touchscreen::Down(long long finger, Vector2 p, double t) {
    if (pressed_) return false;
    pressed_ = true;
    finger_ = finger;
    position_ = p;
    pressTime_ = t;
    return true;
}

bool Touchscreen::Move(long long finger, Vector2 p) {
    if (!pressed_ || finger != finger_) return false;
    position_ = p;
    return true;
}

bool Touchscreen::Up(long long finger, Vector2 p) {
    // finger_ keeps its value after a release, so pressed_ is tested too.
    if (!pressed_ || finger != finger_) return false;
    pressed_ = false;
    position_ = p;
    return true;
}

}  // namespace engine
