#pragma once
#include "combtrail/rules/directions.h"
#include "platform/core/ref.h"
#include "platform/physics/tap_handler.h"

namespace engine {
class Object;
}

namespace Combtrail {

// One of the six arrow buttons, drawn on the box it leads to. A tap sends the bee its way unless
// the solution is being played (the cover over the screen is shown).
class DirectionalArrows : public engine::TapHandler {
public:
    Directions myDirection = Directions::TopLeft;
    engine::Ref<engine::Object> myHighlighter;

    void OnTap() override;
    void ToggleHighlighter(bool on_or_off);
    void Hello();
};

}  // namespace Combtrail
