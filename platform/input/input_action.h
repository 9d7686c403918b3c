#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/input/callback_context.h"
#include "platform/input/input_binding.h"
#include "platform/input/input_control.h"
#include "platform/input/key.h"
#include "platform/math/vector2.h"

namespace engine {

class InputActionMap;
class InputSystem;

// One action of a map: bound to controls, it reports started, performed and canceled while enabled.
// Button controls (touch press, pointer press, keys): a press starts and performs, a release
// cancels. Value controls (positions): every change of value performs.
class InputAction {
public:
    InputAction(InputActionMap& map, std::string name, std::string id, std::string type, std::string expectedControlType,
                std::string processors, std::string interactions);

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    // "Value", "Button" or "PassThrough".
    const std::string& type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& processors() const { return processors_; }
    const std::string& interactions() const { return interactions_; }
    InputActionMap& actionMap() const { return *map_; }

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    void Enable() { enabled_ = true; }
    // Silently: a press in progress is forgotten, so its release reports nothing.
    void Disable();
    bool enabled() const { return enabled_; }

    // The current value of the first bound control of that kind; zero without an input system.
    template <class T>
    T ReadValue() const;

    // A control this action listens to, with the binding that named it.
    struct Bound {
        InputControl control;
        Key key;  // for InputControl::Key
        const InputBinding* binding;
    };
    void AddControl(Bound b) { controls_.push_back(b); }
    const std::vector<Bound>& controls() const { return controls_; }
    bool ListensTo(InputControl control, Key key) const;

    // Called by the input system when a bound control changed (`pressed` is the new button state).
    void ControlChanged(InputControl control, bool pressed, double time);
    void SetSystem(const InputSystem* input) { input_ = input; }

private:
    InputActionMap* map_;
    std::string name_, id_, type_, expectedControlType_, processors_, interactions_;
    std::vector<Bound> controls_;
    const InputSystem* input_ = nullptr;
    bool enabled_ = false;
    bool inProgress_ = false;
    double startTime_ = 0;
    // Expires with the action, so a notification whose handler destroys it stops there.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
float InputAction::ReadValue<float>() const;

}  // namespace engine
