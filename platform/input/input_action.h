#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/math/vector2.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputSystem;

// The controls an action can be bound to.
enum class InputControl { TouchPress, TouchPosition, PointerPress, PointerPosition, Key };

// What an action notification carries.
class CallbackContext {
public:
    enum class Phase { Started, Performed, Canceled };
    CallbackContext(InputAction& action, Phase phase, double startTime, double time)
        : action_(&action), phase_(phase), startTime_(startTime), time_(time) {}
    InputAction& action() const { return *action_; }
    Phase phase() const { return phase_; }
    // When the current interaction started, and the time stamp of this notification (input clock, seconds).
    double startTime() const { return startTime_; }
    double time() const { return time_; }
    template <class T>
    T ReadValue() const;

private:
    InputAction* action_;
    Phase phase_;
    double startTime_;
    double time_;
};

// One action of a map: bound to controls, it reports started, performed and canceled while enabled.
class InputAction {
public:
    InputAction(InputActionMap& map, std::string name, std::string id, std::string type, std::string expectedControlType,
                std::string processors, std::string interactions)
        : map_(&map), name_(std::move(name)), id_(std::move(id)), type_(std::move(type)),
          expectedControlType_(std::move(expectedControlType)), processors_(std::move(processors)),
          interactions_(std::move(interactions)) {}

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    const std::string& type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& processors() const { return processors_; }
    const std::string& interactions() const { return interactions_; }
    InputActionMap& actionMap() const { return *map_; }

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    void Enable() { enabled_ = true; }
    void Disable();
    bool enabled() const { return enabled_; }

    template <class T>
    T ReadValue() const;

    // Used by the input system when a bound control changes.
    struct Bound {
        InputControl control;
        int key;  // for InputControl::Key
        const struct InputBinding* binding;
    };
    void AddControl(Bound b) { controls_.push_back(b); }
    const std::vector<Bound>& controls() const { return controls_; }
    void ControlChanged(const InputSystem& input, InputControl control, int key, bool pressed, double time);
    void SetSystem(const InputSystem* input) { input_ = input; }

private:
    InputActionMap* map_;
    std::string name_, id_, type_, expectedControlType_, processors_, interactions_;
    std::vector<Bound> controls_;
    const InputSystem* input_ = nullptr;
    bool enabled_ = false;
    bool inProgress_ = false;
    double startTime_ = 0;
    InputControl lastControl_ = InputControl::TouchPosition;
};

template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
float InputAction::ReadValue<float>() const;

template <class T>
T CallbackContext::ReadValue() const {
    return action_->ReadValue<T>();
}

}  // namespace engine
