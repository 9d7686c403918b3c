#include "common/settings_back.h"

#include "platform/core/object.h"
#include "platform/input/input_system.h"

bool SettingsBack::Take() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input || !input->IsBackPressedThisFrame()) return false;
    // Asked again in the frame it closed the panel (by the screen's handler, or by its own step).
    if (closed_ && closedOn_ == engine().frameCount()) return true;
    if (!popup || !popup->activeSelf()) return false;
    popup->SetActive(false);
    closed_ = true;
    closedOn_ = engine().frameCount();
    return true;
}

bool SettingsBack::TakeOn(engine::Engine& e) {
    auto* back = e.FindFirst<SettingsBack>();
    return back && back->Take();
}
