#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "combtrail/rules/directions.h"
#include "combtrail/rules/hex_grid.h"
#include "combtrail/rules/level_reader.h"

namespace Combtrail {

// Exhaustive search over the bee's moves: every play from a position to its end (no arrow left),
// counted as a win (no open box left) or a loss. Positions repeat through different orders of
// moves, so counts are kept per (bee box, visited set).
class LevelSolver {
public:
    struct Result {
        std::uint64_t wins = 0;      // complete plays that win (saturating)
        std::uint64_t losses = 0;    // complete plays that get stuck (saturating)
        std::size_t positions = 0;   // distinct positions searched
        std::vector<Directions> solution;  // the first winning play in direction order; empty if none
        bool Solvable() const { return wins > 0; }
        // The share of complete plays that get stuck, from 0 to 1.
        double DeadEndShare() const;
    };

    // Grids of at most 58 tiles (the visited set and the bee share one 64-bit key).
    static constexpr int kMaxTiles = 58;

    // The board a level sets up: open boxes, inactive tiles, the start box visited.
    static HexGrid Board(const LevelReader::Level& level, int rows, int cols);
    // Searches from the grid's current position with the bee on `bee`.
    static Result Solve(const HexGrid& grid, int bee);
    // Plays `moves` from `bee`: the grid and bee after them, or nullopt when a move enters nothing.
    static std::optional<int> Play(HexGrid& grid, int bee, const std::vector<Directions>& moves);
    // A play wins when it ends (no arrow) with no open box left.
    static bool Won(const HexGrid& grid, int bee);
};

}  // namespace Combtrail
