#pragma once
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/touchscreen.h"

namespace engine {

class InputActionAsset;

// The devices (keyboard, primary touch, pointer) and the action assets that listen to them.
// Backends queue events between frames; Update, at the start of each frame, applies them in order
// and fires the notifications of the enabled actions bound to each changed control, with that
// event's time stamp.
class InputSystem {
public:
    void Enqueue(const InputEvent& e) { queue_.push_back(e); }
    void Update();

    const Keyboard& keyboard() const { return keyboard_; }
    const Touchscreen& touchscreen() const { return touch_; }
    const Pointer& pointer() const { return pointer_; }
    // Escape or the Android back key, pressed this frame.
    bool IsBackPressedThisFrame() const {
        return keyboard_.WasPressedThisFrame(Key::Escape) || keyboard_.WasPressedThisFrame(Key::Back);
    }

    void Register(InputActionAsset* asset);
    void Unregister(InputActionAsset* asset);

private:
    void Notify(int control, int key, bool pressed, double time);
    std::vector<InputEvent> queue_;
    std::vector<InputActionAsset*> assets_;
    Keyboard keyboard_;
    Touchscreen touch_;
    Pointer pointer_;
};

}  // namespace engine
