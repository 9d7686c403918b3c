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

    static InputEvent Touch(Type type, long long finger, Vector2 position, double time) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = position;
        e.time = time;
        return e;
    }
    static InputEvent KeyChange(Type type, Key key, double time) {
        InputEvent e;
        e.type = type;
        e.key = key;
        e.time = time;
        return e;
    }
};

}  // namespace engine
