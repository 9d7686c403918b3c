#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/key.h"
#include "platform/ui/button.h"
#include "platform/video/draw_list.h"

namespace engine {

class Engine;

// The keyboard's focus over the buttons a finger could press now: Tab and Shift+Tab go to the next and
// the one before in reading order, the arrows to the nearest one that way, Enter and Space press the
// focused one as a tap would. A button counts when it is shown, interactable and on top at its centre
// (a popup's panel hides what is under it). Screens with keys of their own (KeyTaker) are asked first.
// The focus shows from the first key press on and hides at the next touch.
class KeyFocus {
public:
    explicit KeyFocus(Engine& engine) : engine_(engine) {}

    // A key went down; true when a key taker or the focus took it.
    bool KeyDown(Key key, bool shift);
    void TouchDown() { visible_ = false; }

    // The focused button while the focus shows: the first button when the one it was on went away
    // (a popup closed, another screen); null while hidden or when nothing can be pressed.
    Button* Focused() const;
    bool visible() const { return visible_; }
    // The buttons that can take the focus, in reading order (rows top to bottom, left to right in a row).
    static std::vector<Button*> Pressable(const Engine& engine);
    // Presses the button as a tap at its centre would, when it can be pressed now; true when it was.
    static bool Press(const Engine& engine, Button* button);
    // What a button says to a player who cannot see it: its label, else its object's name in words.
    static std::string NameOf(const Button& button);
    // The ring around the focused button, drawn over everything.
    void AppendRing(DrawList& out) const;

private:
    bool Navigate(Key key, bool shift);
    Engine& engine_;
    mutable Ref<Button> focused_;
    bool visible_ = false;
};

}  // namespace engine
