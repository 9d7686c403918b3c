#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_action_asset.h"

// The game's wrapper of the input description "InputMaster": one action map "Touch" with the
// actions "PrimaryContact" (the first finger down or up) and "PrimaryPosition" (where it is).
class InputMaster {
public:
    class ITouchActions {
    public:
        virtual ~ITouchActions() = default;
        virtual void OnPrimaryContact(const engine::CallbackContext& context) = 0;
        virtual void OnPrimaryPosition(const engine::CallbackContext& context) = 0;
    };

    // A view of the "Touch" map.
    struct TouchActions {
        InputMaster* m_Wrapper;
        engine::InputAction* PrimaryContact() const { return m_Wrapper->m_Touch_PrimaryContact; }
        engine::InputAction* PrimaryPosition() const { return m_Wrapper->m_Touch_PrimaryPosition; }
        engine::InputActionMap* Get() const { return m_Wrapper->m_Touch; }
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->enabled(); }
        operator engine::InputActionMap*() const { return Get(); }
        void SetCallbacks(ITouchActions* instance) const;
    };

    // Builds the asset from content/input/InputMaster.inputactions; a missing map or action, or a
    // description that cannot be read, throws a runtime_error that names what is missing.
    InputMaster();
    ~InputMaster();
    InputMaster(const InputMaster&) = delete;
    InputMaster& operator=(const InputMaster&) = delete;

    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    void Dispose() { asset.reset(); }

    TouchActions Touch() { return TouchActions{this}; }
    const engine::InputControlScheme& TouchScheme();

    const std::optional<std::string>& bindingMask() const { return asset->bindingMask(); }
    void SetBindingMask(std::optional<std::string> mask) { asset->SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<std::string>>& devices() const { return asset->devices(); }
    void SetDevices(std::optional<std::vector<std::string>> d) { asset->SetDevices(std::move(d)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset->controlSchemes(); }
    bool Contains(const engine::InputAction* action) const { return asset->Contains(action); }
    std::vector<engine::InputAction*> Actions() const { return asset->AllActions(); }

    std::unique_ptr<engine::InputActionAsset> asset;

private:
    engine::InputActionMap* m_Touch = nullptr;
    ITouchActions* m_TouchActionsCallbackInterface = nullptr;
    engine::InputAction* m_Touch_PrimaryContact = nullptr;
    engine::InputAction* m_Touch_PrimaryPosition = nullptr;
    int m_TouchSchemeIndex = -1;
};
