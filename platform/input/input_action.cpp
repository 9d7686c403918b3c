/*
 * Turns control changes into started, performed and canceled notifications and reads current
 * values from the devices. inProgress_ ties a release to its press: it is set by a press and
 * cleared by a release or by Disable. Values come straight from the input system, whether or not
 * the action is enabled.
 */
#include "platform/input/input_action.h"

#include "platform/input/input_system.h"

namespace engine {

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, std::string type,
                         std::string expectedControlType, std::string processors, std::string interactions)
    : map_(&map), name_(std::move(name)), id_(std::move(id)), type_(std::move(type)),
      expectedControlType_(std::move(expectedControlType)), processors_(std::move(processors)),
      interactions_(std::move(interactions)) {}

void InputAction::Disable() {
    enabled_ = false;
    inProgress_ = false;
}

// The key matters only for keyboard controls; for the others the stored key carries no meaning.
bool InputAction::ListensTo(InputControl control, Key key) const {
    for (const Bound& b : controls_)
        if (b.control == control && (control != InputControl::Key || b.key == key)) return true;
    return false;
}

void InputAction::ControlChanged(InputControl control, bool pressed, double time) {
    if (!enabled_) return;
    const bool button = control == InputControl::TouchPress || control == InputControl::PointerPress || control == InputControl::Key;
    // A position has no press to track, so both time stamps are the time of the change.
    if (!button) {
        performed.Raise(CallbackContext(*this, CallbackContext::Phase::Performed, time, time));
        return;
    }
    if (pressed) {
        // A press: the interaction starts and is performed at the moment of the press.
        inProgress_ = true;
        startTime_ = time;
        // Watches for a handler that destroys this action; the local copy outlives the members.
        std::weak_ptr<int> alive = alive_;
        started.Raise(CallbackContext(*this, CallbackContext::Phase::Started, time, time));
        // The expiry test has to come first, since the other two read members. A handler that
        // disabled the action, even if it enabled it again, also stops here because inProgress_
        // was cleared.
        if (alive.expired() || !enabled_ || !inProgress_) return;
        performed.Raise(CallbackContext(*this, CallbackContext::Phase::Performed, time, time));
    } else if (inProgress_) {
        // Cleared before the handlers run, and no member is touched after them. A press at 2.0
        // released at 2.5 reports 2.0 as start and 2.5 as time.
        inProgress_ = false;
        canceled.Raise(CallbackContext(*this, CallbackContext::Phase::Canceled, startTime_, time));
    }
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    if (!input_) return {};
    // Controls are tried in the order they were added, and button controls are passed over.
    for (const Bound& b : controls_) {
        if (b.control == InputControl::TouchPosition) return input_->touchscreen().Position();
        if (b.control == InputControl::PointerPosition) return input_->pointer().Position();
    }
    return {};
}

template <>
float InputAction::ReadValue<float>() const {
    if (!input_) return 0;
    for (const Bound& b : controls_) {
        if (b.control == InputControl::TouchPress) return input_->touchscreen().IsPressed() ? 1.0f : 0.0f;
        if (b.control == InputControl::PointerPress) return input_->pointer().IsPressed() ? 1.0f : 0.0f;
        if (b.control == InputControl::Key) return input_->keyboard().IsHeld(b.key) ? 1.0f : 0.0f;
    }
    return 0;
}

}  // namespace engine
