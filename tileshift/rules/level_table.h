#pragma once
#include <string>

namespace Tileshift {

// The twelve levels: each a picture with a key (the name of its picture file) and a display name,
// in alphabetical order of the display names; which grid a level is played on, and how near the
// empty cell a tile's centre must be to slide into it.
class LevelTable {
public:
    static constexpr int kLevels = 12;
    // The last level played on the 3 x 3 grid; later levels use the 4 x 4 grid.
    static constexpr int kLastSmallLevel = 5;

    // The picture key of a level ("" outside 1 to 12).
    static std::string ImageName(int level);
    // The display name of a level ("" outside 1 to 12).
    static std::string DisplayName(int level);
    // The grid template index: 0 (3 x 3) for levels 1 to 5 and any number outside 1 to 12, 1 (4 x 4) for 6 to 12.
    static int GridIndex(int level);
    // Cells per row of a grid template index.
    static int CellsPerRow(int gridIndex);
    // 2.0 for 3 cells a row, 1.5 for 4, -1 for any other size (nothing can be that near).
    static float SwapDistance(int gridSize);
    // The picture file of a level, relative to the content folder ("" outside 1 to 12).
    static std::string PicturePath(int level);
};

}  // namespace Tileshift
