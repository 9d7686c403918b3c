#pragma once
#include "platform/input/key.h"
#include "platform/ui/key_taker.h"

namespace engine {

// A key that presses the button it sits on (U for undo, H for hint), exactly when a tap on the
// button would: shown, interactable, not under a popup.
class ButtonKey : public KeyTaker {
public:
    Key key = Key::Return;

    bool TakeKey(Key pressed, bool shift) override;
    // Gives `button`'s object a ButtonKey for `k`.
    static void Bind(Component* button, Key k);
};

}  // namespace engine
