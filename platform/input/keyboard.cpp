/*
 * Tracks held keys and their changes; BeginFrame clears only the changes, so a key stays held
 * across frames.
 */
#include "platform/input/keyboard.h"

namespace engine {

void Keyboard::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
}

bool Keyboard::Press(Key k) {
    // Key::Count is one past the last slot, so it is refused before indexing.
    if (k == Key::Count || held_[Index(k)]) return false;
    held_[Index(k)] = true;
    pressed_[Index(k)] = true;
    return true;
}

bool Keyboard::Release(Key k) {
    if (k == Key::Count || !held_[Index(k)]) return false;
    held_[Index(k)] = false;
    released_[Index(k)] = true;
    return true;
}

}  // namespace engine
