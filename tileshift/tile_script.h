#pragma once
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace Tileshift {

// A tile of the board: it glides a fifth of the way to its target cell every frame and knows whether
// that cell is its own.
class TileScript : public engine::Component {
public:
    engine::Vector3 targetPosition{};
    int number = 0;
    bool inRightPlace = false;

    void OnCreate() override;
    void OnUpdate() override;

    engine::Vector3 correctPosition() const { return correctPosition_; }

private:
    engine::Vector3 correctPosition_{};
};

}  // namespace Tileshift
