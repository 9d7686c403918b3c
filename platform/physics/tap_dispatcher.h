#pragma once
#include "platform/core/component.h"

namespace engine {

// Turns each touch that starts in the world (the interface did not take it) into a tap on the
// first shown collider under it (tree order), seen from the main camera: its object's tap handlers
// run on the frame the finger goes down.
class TapDispatcher : public Component {
public:
    void OnUpdate() override;
};

}  // namespace engine
