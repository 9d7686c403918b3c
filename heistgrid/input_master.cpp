/*
 * Loads the input description and looks up its touch map and two actions once, so the accessors
 * just hand out stored pointers. Construction either sets all three or throws. The pointers come
 * from the asset and are not cleared by Dispose, so the touch view is for use before that call.
 */
#include "heistgrid/input_master.h"

#include <stdexcept>

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace {
const char* kDescription = "input/InputMaster.inputactions";

}  // namespace

InputMaster::InputMaster() {
    std::string error;
    auto text = engine::Content::ReadText(kDescription, error);
    // CheckContent builds a probe to catch this before the game starts.
    if (!text) throw std::runtime_error(error);
    engine::Engine* e = engine::Engine::Current();
    const std::string source = std::string("content/") + kDescription;
    // No current engine is allowed: the asset is then built with a null input system.
    asset = engine::InputActionAsset::FromJson(*text, source, e ? e->Service<engine::InputSystem>() : nullptr);
    try {
        m_Touch = asset->FindActionMap("Touch", true);
        m_Touch_PrimaryContact = m_Touch->FindAction("PrimaryContact", true);
        m_Touch_PrimaryPosition = m_Touch->FindAction("PrimaryPosition", true);
    } catch (const std::runtime_error& missing) {
        // A missing map or action has no line of its own: the message names the file.
        throw std::runtime_error(source + ": " + missing.what());
    }
    m_TouchSchemeIndex = -1;
}

InputMaster::~InputMaster() = default;

const engine::InputControlScheme& InputMaster::TouchScheme() {
    if (m_TouchSchemeIndex == -1) m_TouchSchemeIndex = asset->FindControlSchemeIndex("Touch");
    // -1 means not looked up yet, and a result still negative must stop here, since the cast below
    // would turn it into a huge index.
    if (m_TouchSchemeIndex < 0) throw std::runtime_error("input description \"InputMaster\": no control scheme \"Touch\"");
    return asset->controlSchemes()[static_cast<std::size_t>(m_TouchSchemeIndex)];
}

void InputMaster::TouchActions::SetCallbacks(ITouchActions* instance) const {
    InputMaster& w = *m_Wrapper;
    // The receiver's own methods are the subscribers, so an old receiver can be unsubscribed exactly.
    auto bind = [](engine::InputAction* action, ITouchActions* r, bool contact, bool on) {
        using Fn = void (ITouchActions::*)(const engine::CallbackContext&);
        Fn fn = contact ? &ITouchActions::OnPrimaryContact : &ITouchActions::OnPrimaryPosition;
        // All three phases reach the same method, so the call alone does not tell a receiver which
        // phase it is.
        for (auto* ev : {&action->started, &action->performed, &action->canceled}) {
            if (on)
                ev->Subscribe(r, fn);
            else
                ev->Unsubscribe(r, fn);
        }
    };
    // The old receiver is detached first, so setting the same one twice does not deliver events
    // twice, and null simply detaches.
    if (w.m_TouchActionsCallbackInterface) {
        bind(w.m_Touch_PrimaryContact, w.m_TouchActionsCallbackInterface, true, false);
        bind(w.m_Touch_PrimaryPosition, w.m_TouchActionsCallbackInterface, false, false);
    }
    w.m_TouchActionsCallbackInterface = instance;
    if (instance) {
        bind(w.m_Touch_PrimaryContact, instance, true, true);
        bind(w.m_Touch_PrimaryPosition, instance, false, true);
    }
}
