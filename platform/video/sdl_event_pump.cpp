/*
 * Drains SDL's queue and turns what matters to the game into a list of events in reference
 * coordinates, in the order SDL delivered them. Poll hands each SDL event to Translate, which
 * appends at most one event, acts on the renderer (full screen, redraw), or drops it. The paused
 * flag outlives a poll, so a pause reported in one call is matched by a resume in a later one.
 */
#include "platform/video/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "platform/video/sdl_renderer.h"

namespace engine {

// Both hints must be in place before input arrives: Translate has no mouse cases, so without the
// first a mouse click would never reach the game.
SdlEventPump::SdlEventPump() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// Scancodes name a key's position, not its printed letter: on a French keyboard the key marked Q
// reports "A". The letters and the digits 1 to 9 are consecutive codes, but 0 comes after 9, so it
// has its own case.
std::string SdlEventPump::KeyName(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return "Digit" + std::to_string(1 + scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0: return "Digit0";
        case SDL_SCANCODE_ESCAPE: return "Escape";
        case SDL_SCANCODE_AC_BACK: return "Back";
        case SDL_SCANCODE_LCTRL: return "LeftControl";
        case SDL_SCANCODE_RCTRL: return "RightControl";
        case SDL_SCANCODE_LSHIFT: return "LeftShift";
        case SDL_SCANCODE_RSHIFT: return "RightShift";
        case SDL_SCANCODE_SPACE: return "Space";
        case SDL_SCANCODE_RETURN: return "Return";
        case SDL_SCANCODE_F11: return "F11";
        case SDL_SCANCODE_LEFT: return "Left";
        case SDL_SCANCODE_RIGHT: return "Right";
        case SDL_SCANCODE_UP: return "Up";
        case SDL_SCANCODE_DOWN: return "Down";
        case SDL_SCANCODE_TAB: return "Tab";
        default: return {};
    }
}

void SdlEventPump::Translate(const SDL_Event& event, SdlRenderer& renderer, std::vector<BackendEvent>& out) {
    BackendEvent e;
    // SDL's timestamps are in milliseconds, the event's time in seconds: 1500 becomes 1.5.
    e.time = event.common.timestamp / 1000.0;
    // Only a change of state is reported. Going to the background sends two SDL events, and the
    // second finds paused_ already set. It is a flag, not a count, so one resuming event ends the
    // pause however many began it.
    auto pause = [&](bool on) {
        if (paused_ == on) return;
        paused_ = on;
        e.type = on ? BackendEvent::Type::Pause : BackendEvent::Type::Resume;
        out.push_back(e);
    };
    auto quit = [&] {
        // Closing the last window also sends SDL_QUIT: one Quit per poll is enough.
        if (std::any_of(out.begin(), out.end(), [](const BackendEvent& b) { return b.type == BackendEvent::Type::Quit; }))
            return;
        e.type = BackendEvent::Type::Quit;
        out.push_back(e);
    };
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            float x = 0, y = 0;
            bool inside = renderer.NormalizedToReference(event.tfinger.x, event.tfinger.y, x, y);
            // A touch starting in the bars is not the game's; a drag that wanders there still moves and ends.
            if (event.type == SDL_FINGERDOWN && !inside) return;
            e.type = event.type == SDL_FINGERDOWN     ? BackendEvent::Type::TouchDown
                     : event.type == SDL_FINGERMOTION ? BackendEvent::Type::TouchMove
                                                      : BackendEvent::Type::TouchUp;
            // A drag into the bars is held at the frame's edge. Both ends are included, so x can
            // equal the full width and y the full height.
            e.x = std::clamp(x, 0.0f, kReferenceWidth);
            e.y = std::clamp(y, 0.0f, ReferenceFrame::Height());
            e.finger = static_cast<long long>(event.tfinger.fingerId);
            out.push_back(e);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown and one KeyUp, without the repeats in between.
            if (event.key.repeat) return;
            e.key = KeyName(event.key.keysym.scancode);
            if (e.key.empty()) return;
            e.type = event.type == SDL_KEYDOWN ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
            // The toggle acts on the press alone, and the game still gets the key. Keys without a
            // name have already returned above, so F11 must keep its entry in KeyName for this to
            // be reached.
            if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) renderer.ToggleFullscreen();
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: pause(true); return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: pause(false); return;
                case SDL_WINDOWEVENT_CLOSE: quit(); return;
                // What the window showed may be gone (uncovered, resized): the next frame is shown whole.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: renderer.Invalidate(); return;
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: pause(true); return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: pause(false); return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit(); return;
        default: return;  // mouse events among them: the touch events above already carry them
    }
}

// The list starts empty on each call, so the check for an earlier Quit covers this poll alone.
std::vector<BackendEvent> SdlEventPump::Poll(SdlRenderer& renderer) {
    std::vector<BackendEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, renderer, out);
    return out;
}

}  // namespace engine
