#pragma once
#include <cstddef>
#include <optional>
#include <vector>

// A sliding-puzzle solver of the tests' own, independent of the game's parity rule: a weighted A*
// search over boards of size x size cells given as tile numbers 1 to n - 1 in cell order, with -1 (or 0)
// for the empty cell. The answer is the cells to tap, in order (each the tile that slides into the
// empty cell); nullopt when no solution turns up within `maxNodes` expanded boards.
class PuzzleSolver {
public:
    static std::optional<std::vector<int>> Solve(const std::vector<int>& cells, int size, std::size_t maxNodes = 2000000);
    // Every board of 3 x 3 that can be reached from the solved one (an exhaustive search), as codes.
    static const std::vector<unsigned long long>& ReachableSmallBoards();
    static unsigned long long Code(const std::vector<int>& cells);
    // The board after tapping `cell` (a neighbour of the empty cell); unchanged otherwise.
    static std::vector<int> Tap(std::vector<int> cells, int size, int cell);
    static bool Solved(const std::vector<int>& cells);
};
