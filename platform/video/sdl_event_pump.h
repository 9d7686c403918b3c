#pragma once
#include <string>
#include <vector>

#include "platform/video/backend_event.h"

union SDL_Event;

namespace engine {

class SdlRenderer;

// Turns SDL's events into BackendEvents. Mouse and finger share one path: SDL is told to make
// touch events from the left mouse button, and only touch events are read, so nothing is doubled.
class SdlEventPump {
public:
    SdlEventPump();
    // Everything waiting since the last call. F11 also toggles full screen here.
    std::vector<BackendEvent> Poll(SdlRenderer& renderer);
    // One SDL event, appended to `out` (nothing when it means nothing to the game).
    void Translate(const SDL_Event& event, SdlRenderer& renderer, std::vector<BackendEvent>& out);
    // The name a key event reports ("A", "Digit1", "Escape", "Back", ...), empty for keys the game ignores.
    static std::string KeyName(int scancode);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace engine
