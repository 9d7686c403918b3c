/*
 * Reads the value from the action at the time of the call; the context stores no copy.
 */
#include "platform/input/callback_context.h"

#include "platform/input/input_action.h"

namespace engine {

template <>
Vector2 CallbackContext::ReadValue<Vector2>() const {
    return action_->ReadValue<Vector2>();
}

template <>
float CallbackContext::ReadValue<float>() const {
    return action_->ReadValue<float>();
}

}  // namespace engine
