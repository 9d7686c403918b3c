#pragma once
#include "platform/math/vector2.h"

namespace engine {

class InputAction;

// What an action notification carries: the action, the phase and the two time stamps.
class CallbackContext {
public:
    enum class Phase { Started, Performed, Canceled };
    CallbackContext(InputAction& action, Phase phase, double startTime, double time)
        : action_(&action), phase_(phase), startTime_(startTime), time_(time) {}
    InputAction& action() const { return *action_; }
    Phase phase() const { return phase_; }
    // When the current interaction started, and the time stamp of this notification (input clock, seconds).
    double startTime() const { return startTime_; }
    double time() const { return time_; }
    // The action's current value (Vector2 for positions, float for buttons and keys).
    template <class T>
    T ReadValue() const;

private:
    InputAction* action_;
    Phase phase_;
    double startTime_;
    double time_;
};

template <>
Vector2 CallbackContext::ReadValue<Vector2>() const;
template <>
float CallbackContext::ReadValue<float>() const;

}  // namespace engine
