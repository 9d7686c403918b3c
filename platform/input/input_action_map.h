/*
 * Holds a named group of actions and their bindings; the map owns both, but only points back to
 * its asset.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_action.h"
#include "platform/input/input_binding.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : asset_(&asset), name_(std::move(name)), id_(std::move(id)) {}

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // By name (ignoring case). With throwIfNotFound a missing action throws a runtime_error naming it.
    InputAction* FindAction(const std::string& name, bool throwIfNotFound = false) const;
    void Enable();
    void Disable();
    bool enabled() const;

    // Takes ownership, so `a` must not be null: it is dereferenced at once. The returned reference
    // stays valid as more actions are added, since the vector moves pointers and not the actions.
    InputAction& AddAction(std::unique_ptr<InputAction> a) { return *actions_.emplace_back(std::move(a)); }
    // Adding to this vector may move its elements, so pointers taken to earlier bindings stop
    // being valid.
    std::vector<InputBinding>& mutableBindings() { return bindings_; }

private:
    // Not owned: the asset must outlive the map.
    InputActionAsset* asset_;
    std::string name_, id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace engine
