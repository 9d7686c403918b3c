#pragma once
#include <string>
#include <utility>

namespace engine {

// What a backend (the window's event pump, or a script) hands the runtime between frames.
// Positions are reference pixels with the origin at the top left; time is the input clock in seconds.
struct BackendEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Quit, Pause, Resume };
    Type type = Type::TouchDown;
    float x = 0, y = 0;
    double time = 0;
    long long finger = 0;
    std::string key;  // "Escape", "Back", "LeftControl", "S", "Digit1", ...

    static BackendEvent Touch(Type type, float x, float y, double time, long long finger = 0) {
        BackendEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.time = time;
        e.finger = finger;
        return e;
    }
    static BackendEvent Key(Type type, std::string key, double time) {
        BackendEvent e;
        e.type = type;
        e.key = std::move(key);
        e.time = time;
        return e;
    }
};

}  // namespace engine
