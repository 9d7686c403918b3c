#pragma once
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace Tileshift {

// A tile of the board: it glides a fifth of the way to its target cell every sixtieth of a second
// (every frame at 60 frames a second) and knows whether that cell is its own.
class TileScript : public engine::Component {
public:
    engine::Vector3 targetPosition{};
    int number = 0;
    bool inRightPlace = false;

    void OnCreate() override;
    void OnUpdate() override;

    engine::Vector3 correctPosition() const { return correctPosition_; }

    static constexpr float kShareAFrame = 0.2f;
    static constexpr float kFramesPerSecond = 60.0f;

private:
    engine::Vector3 correctPosition_{};
};

}  // namespace Tileshift
