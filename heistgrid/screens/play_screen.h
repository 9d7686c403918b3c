#pragma once
#include "platform/core/engine.h"

namespace Heistgrid {

// The play screen's layout: camera, board (from content/heistgrid/board.txt), controllers,
// interface with its popups, and the tutorial objects.
class PlayScreen {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"HeistgridPlay", Build}; }
    // World position of a tile's centre on the shipped board shape.
    static engine::Vector3 TilePosition(int row, int col, int rows, int cols);
    static constexpr float kOrthographicSize = 6.4f;
    static constexpr float kBoardCentreY = -0.55f;
};

}  // namespace Heistgrid
