#pragma once
#include <vector>

#include "platform/input/input_control.h"
#include "platform/input/input_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "platform/input/touchscreen.h"

namespace engine {

class InputActionAsset;

// The devices (keyboard, primary touch, pointer) and the action assets that listen to them. Needs
// no window: backends (or tests) queue events between frames; Update, at the start of each frame,
// clears the per-frame flags, then applies the events in order and fires the notifications of the
// enabled actions bound to each changed control, with that event's time stamp.
class InputSystem {
public:
    InputSystem() = default;
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Enqueue(const InputEvent& e) { queue_.push_back(e); }
    void Update();

    const Keyboard& keyboard() const { return keyboard_; }
    const Touchscreen& touchscreen() const { return touch_; }
    const Pointer& pointer() const { return pointer_; }
    // Escape or the Android back key, pressed this frame.
    bool IsBackPressedThisFrame() const;

    // Assets register themselves (InputActionAsset::FromJson / AttachTo); both are idempotent.
    void Register(InputActionAsset* asset);
    void Unregister(InputActionAsset* asset);

private:
    void Apply(const InputEvent& e);
    void Notify(InputControl control, Key key, bool pressed, double time);
    bool Registered(const InputActionAsset* asset) const;

    std::vector<InputEvent> queue_;
    std::vector<InputActionAsset*> assets_;
    Keyboard keyboard_;
    Touchscreen touch_;
    Pointer pointer_;
};

}  // namespace engine
