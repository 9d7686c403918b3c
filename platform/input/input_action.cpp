#include "platform/input/input_action.h"

#include "platform/input/input_system.h"

namespace engine {

void InputAction::Disable() {
    enabled_ = false;
    inProgress_ = false;
}

void InputAction::ControlChanged(const InputSystem&, InputControl control, int, bool pressed, double time) {
    const bool button = control == InputControl::TouchPress || control == InputControl::PointerPress || control == InputControl::Key;
    lastControl_ = control;
    if (!button) {
        CallbackContext ctx(*this, CallbackContext::Phase::Performed, time, time);
        performed.Raise(ctx);
        return;
    }
    if (pressed) {
        // A press: the interaction starts and is performed at the moment of the press.
        inProgress_ = true;
        startTime_ = time;
        started.Raise(CallbackContext(*this, CallbackContext::Phase::Started, time, time));
        performed.Raise(CallbackContext(*this, CallbackContext::Phase::Performed, time, time));
    } else if (inProgress_) {
        inProgress_ = false;
        canceled.Raise(CallbackContext(*this, CallbackContext::Phase::Canceled, startTime_, time));
    }
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    if (!input_) return {};
    for (const auto& b : controls_) {
        if (b.control == InputControl::TouchPosition) return input_->touchscreen().Position();
        if (b.control == InputControl::PointerPosition) return input_->pointer().Position();
    }
    return {};
}

template <>
float InputAction::ReadValue<float>() const {
    if (!input_) return 0;
    for (const auto& b : controls_) {
        if (b.control == InputControl::TouchPress) return input_->touchscreen().IsPressed() ? 1.0f : 0.0f;
        if (b.control == InputControl::PointerPress) return input_->pointer().IsPressed() ? 1.0f : 0.0f;
        if (b.control == InputControl::Key) return input_->keyboard().IsHeld(static_cast<Key>(b.key)) ? 1.0f : 0.0f;
    }
    return 0;
}

}  // namespace engine
