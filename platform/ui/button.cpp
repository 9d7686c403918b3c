#include "platform/ui/button.h"

namespace engine {

void Button::Click() {
    // A listener may load a screen or destroy this button; the copy keeps the loop safe.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

}  // namespace engine
