/*
 * Set compares the new state with the old to find presses and releases, so pressed_ is updated
 * last.
 */
#include "platform/input/pointer.h"

namespace engine {

void Pointer::BeginFrame() { pressedThisFrame_ = releasedThisFrame_ = false; }

void Pointer::Set(Vector2 p, bool pressed) {
    position_ = p;
    if (pressed && !pressed_) pressedThisFrame_ = true;
    if (!pressed && pressed_) releasedThisFrame_ = true;
    pressed_ = pressed;
}

}  // namespace engine
