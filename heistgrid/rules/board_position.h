#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Heistgrid {

// (row, column), both counted from 1 at the top left; (0,0) marks a character that left the board.
using BoardPosition = std::array<int32_t, 2>;

// A position as messages write it: "(3,4)".
inline std::string PositionText(int row, int col) {
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

}  // namespace Heistgrid
