#pragma once
#include <array>
#include <cstdint>

namespace Heistgrid {

// (row, column), both counted from 1 at the top left; (0,0) marks a character that left the board.
using BoardPosition = std::array<int32_t, 2>;

}  // namespace Heistgrid
