#pragma once
#include "platform/core/component.h"
#include "platform/input/key.h"

namespace engine {

// A screen's own keys (a board's moves, its undo and hint). KeyFocus offers every key that goes down
// to the shown key takers before it moves the focus; a taker says whether it took the key, so a key
// its board cannot use now (a popup over it, a move in progress) still moves the focus.
class KeyTaker : public Component {
public:
    // `shift`: a Shift key is held. True when the key was taken.
    virtual bool TakeKey(Key key, bool shift) = 0;
};

}  // namespace engine
