#pragma once
#include "heistgrid/rules/board_position.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}

namespace Heistgrid {

// A board tile. Its (row, column) comes from the names: the row object's name and its own.
class TileScript : public engine::Component {
public:
    BoardPosition identifier{0, 0};
    bool isSomeonePresent = false;
    // The hidden highlight image that the hint shows (a child object, hidden at start).
    engine::Ref<engine::Object> highlight;

    void OnCreate() override;

    const BoardPosition& Identifier() const { return identifier; }
    bool IsSomeonePresent() const { return isSomeonePresent; }
    void SetIsSomeonePresent(bool on) { isSomeonePresent = on; }
    void TurnGrey();
};

}  // namespace Heistgrid
