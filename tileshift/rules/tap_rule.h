#pragma once

namespace Tileshift {

// Whether a tapped tile slides into the empty cell: its centre, where it is now (a gliding tile is
// measured from where it has got to), is nearer the empty cell than the grid's swap distance, in x
// and y only. With the cell spacing of the grids only the four orthogonal neighbours qualify.
class TapRule {
public:
    static bool CanSlide(float emptyX, float emptyY, float tileX, float tileY, int gridSize);
};

}  // namespace Tileshift
