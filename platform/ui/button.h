#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace engine {

// A press and a release on the same shown, interactable button calls its bound operations in order.
class Button : public Component {
public:
    bool interactable = true;

    void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the bound operations (what a click does).
    void Click();
    bool pressed() const { return pressed_; }
    void SetPressed(bool on) { pressed_ = on; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
