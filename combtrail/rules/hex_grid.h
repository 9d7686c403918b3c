#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "combtrail/rules/directions.h"

namespace Combtrail {

// Tile statuses: no box, inactive tile, open box, visited box (or the bee's).
enum TileStatus : int { kNoBox = -1, kInactive = 0, kOpen = 1, kVisited = 2 };

// The board of boxes: `rows` rows of `cols` tiles in row-major order, odd rows shifted half a tile to
// the right, so a box touches up to six others. Plain values: the game, the solver and the tests
// share these rules.
class HexGrid {
public:
    HexGrid(int rows, int cols) : rows_(rows), cols_(cols), status_(static_cast<std::size_t>(rows * cols), kNoBox) {}

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int Size() const { return rows_ * cols_; }
    bool Contains(int index) const { return index >= 0 && index < Size(); }
    int Status(int index) const { return Contains(index) ? status_[static_cast<std::size_t>(index)] : kNoBox; }
    void SetStatus(int index, int status) {
        if (Contains(index)) status_[static_cast<std::size_t>(index)] = status;
    }
    int OpenCount() const;
    // Open and visited boxes are neighbours; no box and inactive tiles never are.
    static bool IsNeighbourStatus(int status) { return status == kOpen || status == kVisited; }

    // The (row, column) in direction d of (row, col) by the neighbour rule of even and odd rows; it
    // may lie outside the grid.
    static std::pair<int, int> Step(int row, int col, Directions d);
    // The grid index of the tile in direction d whose status makes it a neighbour (open or
    // visited), or nullopt (outside the grid, no box, inactive).
    std::optional<int> Neighbour(int index, Directions d) const;
    // The boxes one arrow press enters from `from`: straight on in direction d while the next box
    // is a neighbour and not visited. Empty when the first one is not.
    std::vector<int> Flight(int from, Directions d) const;
    // The directions an arrow is shown for at `index` (an unvisited neighbour), in value order.
    std::vector<Directions> Arrows(int index) const;

private:
    int rows_;
    int cols_;
    std::vector<int> status_;
};

}  // namespace Combtrail
