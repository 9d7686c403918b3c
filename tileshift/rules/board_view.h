#pragma once

namespace Tileshift {

// How much of the world the play screen's camera shows: half its height in world units, by the
// screen's shape (height / width). Tall phones get 3.15 units per unit of aspect, squarer screens
// 3.6, so the board fits the width from 4:3 to 21:9.
class BoardView {
public:
    static float OrthographicSize(float aspect) { return aspect > 1.5f ? aspect * 3.15f : aspect * 3.6f; }
};

}  // namespace Tileshift
