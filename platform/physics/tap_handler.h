#pragma once
#include "platform/core/component.h"

namespace engine {

// A component that answers taps on its object's 2D collider. A TapDispatcher on the screen finds
// the collider under each new touch and calls OnTap on every enabled handler of that object.
class TapHandler : public Component {
public:
    virtual void OnTap() = 0;
};

}  // namespace engine
