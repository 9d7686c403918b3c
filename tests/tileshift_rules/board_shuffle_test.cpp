#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "puzzle_solver.h"
#include "tileshift/rules/board_shuffle.h"

using Tileshift::BoardShuffle;

namespace {
std::vector<int> SolvedBoard(int size) {
    std::vector<int> b(static_cast<std::size_t>(size * size));
    std::iota(b.begin(), b.end(), 1);
    b.back() = BoardShuffle::kEmpty;
    return b;
}

BoardShuffle::Random Seeded(std::mt19937& rng) {
    return [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); };
}
}  // namespace

TEST(BoardShuffle, InversionsCountLargerNumbersBeforeSmallerOnes) {
    EXPECT_EQ(BoardShuffle::Inversions(SolvedBoard(3)), 0);
    EXPECT_EQ(BoardShuffle::Inversions({2, 1, 3, 4, 5, 6, 7, 8, -1}), 1);
    EXPECT_EQ(BoardShuffle::Inversions({8, 7, 6, 5, 4, 3, 2, 1, -1}), 28);
    EXPECT_EQ(BoardShuffle::Inversions({1, 2, 3, 4, 5, 6, 8, 7, -1}), 1);
}

TEST(BoardShuffle, PartnersNeverIncludeTheLastTileCellNorTheEmptyCell) {
    for (int size : {3, 4}) {
        std::vector<int> board = SolvedBoard(size);
        const int n = size * size;
        std::mt19937 rng(7);
        int calls = 0;
        auto swaps = BoardShuffle::Shuffle(board, [&](int lo, int hi) {
            ++calls;
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, n - 2);  // partners 0 to n - 3
            return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        });
        // Whole passes of n - 1 exchanges, one for each tile cell in order.
        ASSERT_EQ(swaps.size() % static_cast<std::size_t>(n - 1), 0u);
        EXPECT_EQ(static_cast<int>(swaps.size()), calls);
        for (std::size_t k = 0; k < swaps.size(); ++k) EXPECT_EQ(swaps[k].first, static_cast<int>(k % (n - 1)));
    }
}

TEST(BoardShuffle, ThePassRepeatsOnTheCurrentBoardUntilTheCountIsEven) {
    // A generator that makes the first pass leave one exchange (odd), the second another (even).
    std::vector<int> board = SolvedBoard(3);
    int call = 0;
    auto swaps = BoardShuffle::Shuffle(board, [&](int, int) {
        const int i = call++ % 8;
        if (call == 1) return 1;   // pass one: cells 0 and 1 exchanged, the rest with themselves
        if (call == 10) return 3;  // pass two: cells 1 and 3 exchanged
        return i;
    });
    EXPECT_EQ(swaps.size(), 16u) << "two passes";
    EXPECT_EQ(board, (std::vector<int>{2, 4, 3, 1, 5, 6, 7, 8, -1}));
    EXPECT_EQ(BoardShuffle::Inversions(board) % 2, 0);
}

// Many shuffles of both sizes: the empty cell stays last, the tiles are a permutation, and a solver
// that knows nothing of the parity rule solves every board (on 3 x 3 the exhaustive set of reachable
// boards, on 4 x 4 a search that plays the solution out).
TEST(BoardShuffle, EveryShuffleOfBothSizesCanBeSolved) {
    const auto& reachable = PuzzleSolver::ReachableSmallBoards();
    ASSERT_EQ(reachable.size(), 181440u) << "half of the 9! boards";
    std::mt19937 rng(2024);
    for (int size : {3, 4}) {
        const int rounds = size == 3 ? 2000 : 40;
        for (int round = 0; round < rounds; ++round) {
            std::vector<int> board = SolvedBoard(size);
            BoardShuffle::Shuffle(board, Seeded(rng));
            ASSERT_EQ(board.back(), BoardShuffle::kEmpty);
            std::vector<int> sorted(board.begin(), board.end() - 1);
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> tiles(static_cast<std::size_t>(size * size - 1));
            std::iota(tiles.begin(), tiles.end(), 1);
            ASSERT_EQ(sorted, tiles);
            ASSERT_EQ(BoardShuffle::Inversions(board) % 2, 0);
            if (size == 3) {
                ASSERT_TRUE(std::binary_search(reachable.begin(), reachable.end(), PuzzleSolver::Code(board))) << round;
                continue;
            }
            auto taps = PuzzleSolver::Solve(board, size);
            ASSERT_TRUE(taps.has_value()) << "4 x 4 shuffle " << round << " found no solution";
            for (int cell : *taps) board = PuzzleSolver::Tap(board, size, cell);
            ASSERT_TRUE(PuzzleSolver::Solved(board)) << round;
        }
    }
}

TEST(BoardShuffle, AnOddCountWouldBeUnsolvable) {
    // The rule the shuffle keeps is the right one: exchanging two tiles of a solvable board makes it unreachable.
    const auto& reachable = PuzzleSolver::ReachableSmallBoards();
    std::vector<int> board{2, 1, 3, 4, 5, 6, 7, 8, -1};
    EXPECT_FALSE(std::binary_search(reachable.begin(), reachable.end(), PuzzleSolver::Code(board)));
    std::swap(board[4], board[6]);
    EXPECT_TRUE(std::binary_search(reachable.begin(), reachable.end(), PuzzleSolver::Code(board)));
}
