#pragma once
#include <string>

#include "platform/core/component.h"

namespace engine {

class Engine;

// A small panel over a screen that its content left unplayable: the message and a BACK button that
// leaves for the previous screen (or quits from the first). It belongs to the screen it is shown on.
class FaultPanel : public Component {
public:
    // Shows `message` over the current screen; a panel already shown takes the new message.
    static void Show(Engine& engine, const std::string& message);
    void OnUpdate() override;
    void Leave();
};

}  // namespace engine
