#include <gtest/gtest.h>

#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"

using namespace Combtrail;

namespace {
LevelReader::Level Read(const std::string& rows, int start, const std::string& solution = "Right") {
    auto r = LevelReader::Read("L#::#x#::#" + rows + "#::#S#:#" + std::to_string(start) + "#::#Solution#:#" + solution, 1, 5, 8);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.level;
}
}  // namespace

TEST(CombtrailSolver, CountsEveryCompletePlay) {
    // A straight row of four boxes from the left end: one play, a win.
    LevelReader::Level line = Read("0,0,0,0,-,-,-,-", 1);
    LevelSolver::Result r = LevelSolver::Solve(LevelSolver::Board(line, 5, 8), line.start);
    EXPECT_EQ(r.wins, 1u);
    EXPECT_EQ(r.losses, 0u);
    EXPECT_EQ(r.solution, std::vector<Directions>{Directions::Right});

    // Starting in the middle of the row: going either way strands the other side.
    LevelReader::Level middle = Read("0,0,0,-,-,-,-,-", 2);
    r = LevelSolver::Solve(LevelSolver::Board(middle, 5, 8), middle.start);
    EXPECT_EQ(r.wins, 0u);
    EXPECT_EQ(r.losses, 2u);
    EXPECT_FALSE(r.Solvable());
    EXPECT_DOUBLE_EQ(r.DeadEndShare(), 1.0);
}

TEST(CombtrailSolver, FindsAWinningPlayThroughBothRowParities) {
    // Start at (0,0) with a box at (0,1) and one at (1,0): Right, then BottomLeft (from the even
    // row 0, BottomLeft of column 1 is column 0 of the odd row under it).
    LevelReader::Level l = Read("0,0,-,-,-,-,-,-#:#0,-,-,-,-,-,-,-", 1);
    HexGrid board = LevelSolver::Board(l, 5, 8);
    LevelSolver::Result r = LevelSolver::Solve(board, l.start);
    ASSERT_TRUE(r.Solvable());
    HexGrid played = board;
    auto bee = LevelSolver::Play(played, l.start, r.solution);
    ASSERT_TRUE(bee.has_value());
    EXPECT_TRUE(LevelSolver::Won(played, *bee));
    // A move that enters nothing is not a play.
    HexGrid again = board;
    EXPECT_FALSE(LevelSolver::Play(again, l.start, {Directions::Left}).has_value());
}
