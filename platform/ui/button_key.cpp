/*
 * Turns a matching key without shift into a click through KeyFocus::Press, which refuses a button
 * that is not pressable now, leaving the key to others.
 */
#include "platform/ui/button_key.h"

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/key_focus.h"

namespace engine {

bool ButtonKey::TakeKey(Key pressed, bool shift) {
    if (pressed != key || shift) return false;
    return KeyFocus::Press(engine(), object().GetComponent<Button>());
}

void ButtonKey::Bind(Component* button, Key k) {
    if (!button) return;
    button->object().AddComponent<ButtonKey>()->key = k;
}

}  // namespace engine
