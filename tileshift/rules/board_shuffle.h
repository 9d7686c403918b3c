#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Tileshift {

// The shuffle of a board of n cells whose last cell is empty, over the tiles' order numbers in cell
// order (kEmpty marks the empty cell). One pass exchanges every tile cell i (0 to n - 2) with a random
// partner from 0 to n - 3; passes repeat on the result until the inversion count is even, which with
// the empty cell in the last cell is exactly when the board can be solved, for 3 x 3 and 4 x 4 alike.
class BoardShuffle {
public:
    static constexpr int kEmpty = -1;
    // Random integer in [minInclusive, maxExclusive), the engine's range rule.
    using Random = std::function<int(int minInclusive, int maxExclusive)>;

    // Pairs of cells i <= j where j holds a tile and the tile in i has a larger number.
    static int Inversions(const std::vector<int>& cells);
    // One pass over `cells` (the empty cell must be last); returns the exchanges made, in order, so a
    // board of objects can make the same ones.
    static std::vector<std::pair<int, int>> Pass(std::vector<int>& cells, const Random& random);
    // Passes until the inversion count is even; all the exchanges made, in order.
    static std::vector<std::pair<int, int>> Shuffle(std::vector<int>& cells, const Random& random);
};

}  // namespace Tileshift
