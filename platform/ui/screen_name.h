#pragma once
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace engine {

// Names the screen it is shown on for a screen reader; `describe` is asked whenever the name is
// wanted, so it follows the play ("Heistgrid, level 3, 2 steps of 5").
class ScreenName : public Component {
public:
    std::function<std::string()> describe;
};

// Says a panel when it comes into view (a popup: its texts, then its buttons by name), on the
// frame after it is shown, once the screen has filled it in.
class AnnouncedPanel : public Component {
public:
    void OnEnable() override { pending_ = true; }
    void OnUpdate() override;
    // The panel's words: every text outside its buttons, then "Buttons: ..." (shown ones only).
    static std::string Words(const Object& panel);

private:
    bool pending_ = false;
};

}  // namespace engine
