#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action_map.h"
#include "platform/input/input_binding.h"
#include "platform/input/input_control_scheme.h"

namespace engine {

class InputSystem;

// Input actions built from a JSON description: action maps (with actions and their bindings to
// controls) and control schemes. Lookups are by name (ignoring case), never by identifier.
class InputActionAsset {
public:
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Builds an asset; a malformed description throws a runtime_error "<sourceName>:<line>: <problem>".
    // The asset reads its control values from `input` and is registered with it, so device changes
    // reach its actions; without one (tests that only read the description) values read as zero.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, const std::string& sourceName,
                                                      InputSystem* input = nullptr);

    const std::string& name() const { return name_; }
    const std::string& sourceName() const { return source_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    // -1 when absent.
    int FindControlSchemeIndex(const std::string& name) const;

    // With throwIfNotFound a missing entry throws a runtime_error naming it and this description.
    InputActionMap* FindActionMap(const std::string& name, bool throwIfNotFound = false) const;
    // "Map/Action", or an action name searched in every map.
    InputAction* FindAction(const std::string& nameOrPath, bool throwIfNotFound = false) const;
    bool Contains(const InputAction* action) const;
    std::vector<InputAction*> AllActions() const;

    void Enable();
    void Disable();
    // True when every action of every map is enabled.
    bool enabled() const;

    // A binding group to keep (e.g. "Touch"); bindings outside it do not trigger actions.
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<std::string> mask) { bindingMask_ = std::move(mask); }
    // The devices the asset is meant for; held for the game, not used to filter.
    const std::optional<std::vector<std::string>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<std::string>> devices) { devices_ = std::move(devices); }
    bool BindingActive(const InputBinding& b) const;

    // Moves the asset to another input system (or to none).
    void AttachTo(InputSystem* input);
    InputSystem* inputSystem() const { return input_; }

private:
    friend class InputSystem;
    InputActionAsset() = default;
    // The input system goes away first: forget it without calling back.
    void ForgetSystem();

    std::string name_;
    std::string source_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<std::string>> devices_;
    InputSystem* input_ = nullptr;
};

}  // namespace engine
