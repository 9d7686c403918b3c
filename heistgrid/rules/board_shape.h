#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "heistgrid/rules/board_position.h"

namespace Heistgrid {

// The shape of the board: which positions hold a tile.
//
// Text format (content/heistgrid/board.txt):
//   - one line per board row, the top row (row 1) first;
//   - one character per column, the left column (column 1) first: '#' is a tile, '.' is a hole;
//     a row shorter than the others has holes to its right;
//   - a line whose first character is ';' is a comment; empty lines are skipped (a row made only of
//     holes is written with dots); spaces and tabs anywhere, and a '\r' before the line feed, are ignored;
//   - at most 9 rows and 9 columns, since level lines give each coordinate as one digit;
//   - at least one tile.
// Holes behave like the board's edge: a character sliding into one runs off the board.
class BoardShape {
public:
    static constexpr int kMaxSide = 9;

    // Errors read "line N: problem" (or just the problem when it concerns the whole text);
    // the caller puts the file name in front.
    static std::optional<BoardShape> Parse(std::string_view text, std::string& error);

    bool HasTile(int row, int col) const;
    bool HasTile(BoardPosition p) const { return HasTile(p[0], p[1]); }

    // Size of the bounding box from (1,1): the last row and the last column that hold a tile.
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // The tiles in row then column order.
    const std::vector<BoardPosition>& Tiles() const { return tiles_; }
    std::vector<BoardPosition>::const_iterator begin() const { return tiles_.begin(); }
    std::vector<BoardPosition>::const_iterator end() const { return tiles_.end(); }
    int TileCount() const { return static_cast<int>(tiles_.size()); }

    // An empty board (no tile); Parse is the way to get a real one.
    BoardShape() = default;

private:
    std::array<bool, kMaxSide * kMaxSide> grid_{};
    std::vector<BoardPosition> tiles_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace Heistgrid
