#include "tileshift/tile_script.h"

#include "platform/core/object.h"

namespace Tileshift {

void TileScript::OnCreate() {
    targetPosition = object().position();
    correctPosition_ = targetPosition;
}

void TileScript::OnUpdate() {
    engine::Vector3 p = object().position();
    // Per frame, not per second: the glide is the same whatever the frame rate's steps.
    if (!(p == targetPosition)) object().SetPosition(p + (targetPosition - p) * 0.2f);
    inRightPlace = targetPosition == correctPosition_;
}

}  // namespace Tileshift
