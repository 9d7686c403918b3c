#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/input_action_asset.h"

namespace engine {

void InputSystem::Register(InputActionAsset* asset) {
    if (std::find(assets_.begin(), assets_.end(), asset) == assets_.end()) assets_.push_back(asset);
}

void InputSystem::Unregister(InputActionAsset* asset) { std::erase(assets_, asset); }

void InputSystem::Notify(int control, int key, bool pressed, double time) {
    // A handler may destroy an asset (a screen's input wrapper): walk a copy and re-check membership.
    auto assets = assets_;
    for (InputActionAsset* asset : assets) {
        if (std::find(assets_.begin(), assets_.end(), asset) == assets_.end()) continue;
        for (InputAction* action : asset->AllActions()) {
            if (!action->enabled()) continue;
            for (const auto& b : action->controls()) {
                if (static_cast<int>(b.control) != control || (b.control == InputControl::Key && b.key != key)) continue;
                if (b.binding && !asset->BindingActive(*b.binding)) continue;
                action->ControlChanged(*this, b.control, key, pressed, time);
                break;
            }
        }
    }
}

void InputSystem::Update() {
    keyboard_.BeginFrame();
    pointer_.BeginFrame();
    auto queue = std::move(queue_);
    queue_.clear();
    for (const InputEvent& e : queue) {
        switch (e.type) {
            case InputEvent::Type::TouchDown:
                if (!touch_.Down(e.finger, e.position, e.time)) break;
                pointer_.Set(e.position, true);
                // The position is current before the contact reports, so a handler reads where it began.
                Notify(static_cast<int>(InputControl::TouchPosition), 0, true, e.time);
                Notify(static_cast<int>(InputControl::PointerPosition), 0, true, e.time);
                Notify(static_cast<int>(InputControl::TouchPress), 0, true, e.time);
                Notify(static_cast<int>(InputControl::PointerPress), 0, true, e.time);
                break;
            case InputEvent::Type::TouchMove:
                if (!touch_.Move(e.finger, e.position)) break;
                pointer_.Set(e.position, true);
                Notify(static_cast<int>(InputControl::TouchPosition), 0, true, e.time);
                Notify(static_cast<int>(InputControl::PointerPosition), 0, true, e.time);
                break;
            case InputEvent::Type::TouchUp:
                if (!touch_.Up(e.finger, e.position)) break;
                pointer_.Set(e.position, false);
                Notify(static_cast<int>(InputControl::TouchPosition), 0, false, e.time);
                Notify(static_cast<int>(InputControl::PointerPosition), 0, false, e.time);
                Notify(static_cast<int>(InputControl::TouchPress), 0, false, e.time);
                Notify(static_cast<int>(InputControl::PointerPress), 0, false, e.time);
                break;
            case InputEvent::Type::KeyDown:
                if (keyboard_.IsHeld(e.key)) break;
                keyboard_.Press(e.key);
                Notify(static_cast<int>(InputControl::Key), static_cast<int>(e.key), true, e.time);
                break;
            case InputEvent::Type::KeyUp:
                if (!keyboard_.IsHeld(e.key)) break;
                keyboard_.Release(e.key);
                Notify(static_cast<int>(InputControl::Key), static_cast<int>(e.key), false, e.time);
                break;
        }
    }
}

}  // namespace engine
