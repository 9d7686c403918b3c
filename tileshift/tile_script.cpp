#include "tileshift/tile_script.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace Tileshift {

void TileScript::OnCreate() {
    targetPosition = object().position();
    correctPosition_ = targetPosition;
}

void TileScript::OnUpdate() {
    engine::Vector3 p = object().position();
    // A fifth of the way in each sixtieth of a second: at 60 frames a second (and headless) a fifth
    // a frame, and on a slow phone's fewer, longer frames the larger share those frames make, so a
    // glide takes as long whatever the frame rate.
    if (!(p == targetPosition)) {
        const float frames = engine::Time::deltaTime() * kFramesPerSecond;
        const float share = frames > 0 ? 1.0f - std::pow(1.0f - kShareAFrame, frames) : 0.0f;
        object().SetPosition(p + (targetPosition - p) * share);
    }
    inRightPlace = targetPosition == correctPosition_;
}

}  // namespace Tileshift
