#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/directions.h"

namespace Heistgrid {

// Optimal solver: breadth-first search over (thief position, set of remaining cop positions).
// Cops are interchangeable, so a state keeps them sorted; each position takes 7 bits of a 64-bit key.
class LevelSolver {
public:
    static constexpr int kMaxCops = 7;

    struct Move {
        int character = 0;  // 0 the thief, i the i-th cop of the set-up (1-based, in the order given)
        Directions direction = Directions::none;
        bool operator==(const Move&) const = default;
    };

    struct Options {
        int maxSteps = 60;
        std::size_t maxStates = 8'000'000;
        // Also count the optimal solutions (move sequences); finishes the last layer, so a little slower.
        bool countSolutions = false;
        // Only the thief may be swiped (tells whether a level needs cop moves at all).
        bool thiefOnly = false;
    };

    struct Result {
        enum class Status { Solved, Unsolvable, LimitReached, BadSetup };
        Status status = Status::BadSetup;
        int steps = -1;                         // the fewest steps, when solved
        std::vector<Move> moves;                // one optimal solution
        std::vector<BoardPosition> thiefRoute;  // its thief route: start, each thief rest, the coin
        std::size_t statesVisited = 0;
        std::uint64_t optimalSolutions = 0;  // with Options::countSolutions; saturates
        bool Solved() const { return status == Status::Solved; }
    };

    // `cops` may hold (0,0) for cops that already left the board (solving from the middle of a game).
    // BadSetup: a piece off the tiles, two pieces on one tile, the thief on the coin or more than kMaxCops.
    static Result Solve(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                        std::span<const BoardPosition> cops, const Options& options);
    static Result Solve(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                        std::span<const BoardPosition> cops) {
        return Solve(board, coin, thief, cops, Options());
    }

    // The fewest steps of a solution whose thief comes to rest exactly on route[1], route[2], ... in turn
    // (route[0] must be the thief's start, route.back() the coin). Equal to Solve's steps when the route
    // belongs to an optimal solution.
    static Result SolveAlongRoute(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                                  std::span<const BoardPosition> cops, std::span<const BoardPosition> route,
                                  const Options& options);
    static Result SolveAlongRoute(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                                  std::span<const BoardPosition> cops, std::span<const BoardPosition> route) {
        return SolveAlongRoute(board, coin, thief, cops, route, Options());
    }

    // Field 4 of a level line: "35,31,11".
    static std::string RouteText(std::span<const BoardPosition> route);
};

}  // namespace Heistgrid
