/*
 * Turns queued device events into action notifications. Update passes each queued event to Apply,
 * which changes the device state first and calls Notify only if something changed. Notify walks
 * the registered assets, which are held as plain pointers: each must unregister before it dies,
 * and the destructor makes the remaining ones forget this system.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/input_action_asset.h"

namespace engine {

InputSystem::~InputSystem() {
    for (InputActionAsset* asset : assets_) asset->ForgetSystem();
}

bool InputSystem::IsBackPressedThisFrame() const {
    return keyboard_.WasPressedThisFrame(Key::Escape) || keyboard_.WasPressedThisFrame(Key::Back);
}

void InputSystem::Register(InputActionAsset* asset) {
    if (asset && !Registered(asset)) assets_.push_back(asset);
}

void InputSystem::Unregister(InputActionAsset* asset) { std::erase(assets_, asset); }

bool InputSystem::Registered(const InputActionAsset* asset) const {
    return std::find(assets_.begin(), assets_.end(), asset) != assets_.end();
}

void InputSystem::Notify(InputControl control, Key key, bool pressed, double time) {
    // A handler may destroy an asset (a screen's input wrapper) or register one: walk a copy and
    // re-check membership after every action that was told.
    const auto assets = assets_;
    for (InputActionAsset* asset : assets) {
        if (!Registered(asset)) continue;
        for (InputAction* action : asset->AllActions()) {
            // The list holds plain pointers into the asset, so this test must come before the
            // action is touched.
            if (!Registered(asset)) break;
            if (!action->enabled()) continue;
            for (const auto& b : action->controls()) {
                // The key counts only for key controls; touch and pointer callers pass Escape as a
                // filler.
                if (b.control != control || (control == InputControl::Key && b.key != key)) continue;
                if (b.binding && !asset->BindingActive(*b.binding)) continue;
                action->ControlChanged(control, pressed, time);
                // One match is enough: an action with two active bindings on the same control is
                // told once per change.
                break;
            }
        }
    }
}

void InputSystem::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp: {
            // Read before the device call, which overwrites the position.
            const Vector2 before = touch_.Position();
            const bool changed = e.type == Type::TouchDown ? touch_.Down(e.finger, e.position, e.time)
                                 : e.type == Type::TouchMove ? touch_.Move(e.finger, e.position)
                                                             : touch_.Up(e.finger, e.position);
            // Events of a finger other than the tracked one change nothing and stop here, so the
            // pointer never sees them.
            if (!changed) break;
            const bool down = e.type != Type::TouchUp;
            const bool pressChanged = e.type != Type::TouchMove;
            pointer_.Set(e.position, down);
            // The position is current before the contact reports, so a handler reads where it happened.
            if (!(before == e.position)) {
                Notify(InputControl::TouchPosition, Key::Escape, down, e.time);
                Notify(InputControl::PointerPosition, Key::Escape, down, e.time);
            }
            // A tap at a new spot sends TouchPosition, PointerPosition, TouchPress and
            // PointerPress in that order; a tap at the last spot sends just the two presses.
            if (pressChanged) {
                Notify(InputControl::TouchPress, Key::Escape, down, e.time);
                Notify(InputControl::PointerPress, Key::Escape, down, e.time);
            }
            break;
        }
        case Type::KeyDown:
            if (keyboard_.Press(e.key)) Notify(InputControl::Key, e.key, true, e.time);
            break;
        case Type::KeyUp:
            if (keyboard_.Release(e.key)) Notify(InputControl::Key, e.key, false, e.time);
            break;
    }
}

void InputSystem::Update() {
    // The flags are cleared before any event is applied, or this frame's presses would be wiped.
    keyboard_.BeginFrame();
    pointer_.BeginFrame();
    // Events a handler queues now belong to the next frame.
    auto queue = std::move(queue_);
    // A moved-from vector has unspecified content, so it is emptied before handlers can add to it.
    queue_.clear();
    for (const InputEvent& e : queue) Apply(e);
}

}  // namespace engine
