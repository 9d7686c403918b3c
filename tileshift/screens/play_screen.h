#pragma once
#include "platform/core/engine.h"
#include "tileshift/game_script.h"

namespace Tileshift {

// The play screen's layout: camera and backdrop, the controller with its timer, the two grid
// templates, the interface (top bar, reference picture) and the congratulation screen.
class PlayScreen {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"TileshiftPlay", Build}; }
    // A grid of cells x cells, `spacing` world units from centre to centre, its last cell empty.
    static GameScript::GridTemplate Grid(int cells, float spacing);
    // Centre-to-centre spacing of the 3 x 3 and the 4 x 4 grid: only orthogonal neighbours of the
    // empty cell lie nearer than the swap distance (2.0 and 1.5), diagonal ones do not.
    static constexpr float kSmallSpacing = 1.9f;
    static constexpr float kLargeSpacing = 1.42f;
    // Reference pixels the top bar and the bottom part take; the board is centred in what is left.
    static constexpr float kTopTaken = 250;
    static constexpr float kBottomTaken = 290;
    // Height of the board's centre in the world, for the screen's shape (the camera looks at 0, 0).
    static float BoardCentreY();
};

}  // namespace Tileshift
