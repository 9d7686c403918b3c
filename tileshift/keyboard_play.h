#pragma once
#include "platform/ui/key_taker.h"

namespace Tileshift {

// The arrows on the board: each moves the piece next to the gap that way into the gap (Up moves the
// piece below the gap up); an arrow with no piece to move does nothing. While the congratulation
// screen or a popup covers the board, the arrows move the focus instead.
class KeyboardPlay : public engine::KeyTaker {
public:
    bool TakeKey(engine::Key key, bool shift) override;
};

}  // namespace Tileshift
