#pragma once
#include "platform/math/vector2.h"

namespace engine {

// The pointer, fed by the primary touch: a tap is a pointer press.
class Pointer {
public:
    Vector2 Position() const { return position_; }
    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }

    void BeginFrame();
    void Set(Vector2 p, bool pressed);

private:
    Vector2 position_{};
    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

}  // namespace engine
