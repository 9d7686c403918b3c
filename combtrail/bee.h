#pragma once
#include <vector>

#include "combtrail/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"

namespace engine {
class Object;
}

namespace Combtrail {

class TileScript;

// The player's piece. One arrow press flies it box by box in a straight line until the next box is
// missing, inactive or visited; each move is kept as a unit (its start box and every box entered)
// so an undo flies it back over the whole move and frees those boxes.
class Bee : public engine::Component {
public:
    int beeCurrentTile = 0;
    const float MoveSpeed = 3.0f;
    bool stepCompleted = false;
    bool isMoving = false;
    // Moves, newest last; each move holds its start box first and the last box entered last.
    std::vector<std::vector<engine::Ref<TileScript>>> totalPathCovered;
    // The drawn bee (a child), leaned into the flight and bobbing while it hovers.
    engine::Ref<engine::Object> body;

    int BeeCurrentTile() const { return beeCurrentTile; }
    // Also marks that box visited, with the filled image.
    void SetBeeCurrentTile(int value);
    bool IsMoving() const { return isMoving; }

    engine::Routine CalculateBeeForwardPath(Directions direction);
    engine::Routine CalculateBeeBackwardPath();

    void OnUpdate() override;

private:
    engine::Routine MoveBeeForward(engine::Ref<TileScript> targetTile);
    engine::Routine MoveBeeBackward(engine::Ref<TileScript> targetTile, int stepCount);
    // One frame of flight towards `target`; true on arrival.
    bool FlyTowards(const engine::Vector3& target);
    void Lean(float dx, float dy);

    float hover_ = 0;
};

}  // namespace Combtrail
