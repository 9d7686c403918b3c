#pragma once
#include "platform/input/key.h"
#include "platform/math/vector2.h"

namespace engine {

// One device event for the input system. Touch positions are screen pixels of the reference
// space (origin bottom left, y up); time is the input clock in seconds.
struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    Type type = Type::TouchDown;
    Vector2 position{};
    double time = 0;
    long long finger = 0;
    Key key = Key::Escape;
};

}  // namespace engine
