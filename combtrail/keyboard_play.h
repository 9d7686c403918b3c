#pragma once
#include "platform/ui/key_taker.h"

namespace Combtrail {

// The six ways on the keys around S (Q top left, E top right, A left, D right, Z bottom left,
// C bottom right): a key taps the arrow of its way as a finger would, so a way with no arrow shown,
// an arrow under a popup and a move the tutorial refuses behave exactly as the tap.
class KeyboardPlay : public engine::KeyTaker {
public:
    bool TakeKey(engine::Key key, bool shift) override;
};

}  // namespace Combtrail
