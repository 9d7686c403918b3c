/*
 * Checks the solver's shortest solutions against hand-worked levels and against a slow search that
 * shares only the slide rule with the test's replay. Solve returns a status, a step count, the
 * moves and the thief's route; SolveAlongRoute does the same but holds the thief to a given list
 * of resting places. Replay plays returned moves back through SlideRule to prove them, and
 * CountWins tries every move to a fixed depth to prove that no shorter solution exists and that
 * the count is right. In both, character 0 is the thief and cop i is character i + 1.
 */
#include "heistgrid/rules/level_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "heistgrid/rules/slide_rule.h"

namespace Heistgrid {
namespace {

using Status = LevelSolver::Result::Status;

BoardShape Board(const char* text) {
    std::string error;
    return *BoardShape::Parse(text, error);
}

// Plays the moves; returns the thief's route, or nothing if a move is not a step or the game does not end
// with the last move won.
std::optional<std::vector<BoardPosition>> Replay(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                                                 const std::vector<BoardPosition>& cops,
                                                 const std::vector<LevelSolver::Move>& moves) {
    std::vector<BoardPosition> characters{thief};
    characters.insert(characters.end(), cops.begin(), cops.end());
    std::vector<BoardPosition> route{thief};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const SlideRule::Outcome out = SlideRule::Slide(board, characters, moves[i].character, moves[i].direction, coin);
        // Rejects a move that shifts nobody, one that loses the thief, a win before the last move,
        // and a last move that does not win. For no moves at all the loop is skipped and the route
        // is just the start.
        if (!out.IsStep() || out.thiefLost || out.thiefWon != (i + 1 == moves.size())) return std::nullopt;
        // A cop that ran off stays in the list at (0,0), so the indices in later moves still name
        // the same characters.
        characters[static_cast<std::size_t>(moves[i].character)] = out.to;
        // Cop moves add nothing to the route, so it can be shorter than the move list: three moves
        // may give a route of two or three points.
        if (moves[i].character == 0) route.push_back(out.to);
    }
    return route;
}

// Every winning move sequence of exactly `depth` steps, counted the slow way.
std::uint64_t CountWins(const BoardShape& board, BoardPosition coin, std::vector<BoardPosition>& characters, int depth) {
    if (depth == 0) return 0;
    std::uint64_t wins = 0;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        for (Directions d : kSwipeDirections) {
            const SlideRule::Outcome out = SlideRule::Slide(board, characters, i, d, coin);
            if (!out.IsStep() || out.thiefLost) continue;
            // A win ends the game, so it counts only when it uses the last step; with steps left
            // over it belongs to a smaller depth and is not played further.
            if (out.thiefWon) {
                wins += depth == 1 ? 1 : 0;
                continue;
            }
            const BoardPosition old = characters[static_cast<std::size_t>(i)];
            characters[static_cast<std::size_t>(i)] = out.to;
            wins += CountWins(board, coin, characters, depth - 1);
            // Without this, the next direction would start from where the last try ended.
            characters[static_cast<std::size_t>(i)] = old;
        }
    }
    return wins;
}

TEST(LevelSolverTest, HandMadeLevels) {
    struct Case {
        const char* name;
        const char* board;
        BoardPosition coin;
        BoardPosition thief;
        std::vector<BoardPosition> cops;
        Status status;
        int steps;
        std::uint64_t solutions;
        std::vector<BoardPosition> route;
    };
    // In "cop must go", the cop on (1,3) stops on (1,2) going left and on (1,5) going right, in
    // the way both times; up and down remain, so two solutions. In "tutorial three", that cop can
    // leave left, up or down while the thief is on (1,1). Once the thief rests on (3,1), left is
    // blocked, giving 3 + 2 = 5. Where there is no solution, steps is -1.
    const Case cases[] = {
        {"one slide", "#####", {1, 4}, {1, 1}, {{1, 5}}, Status::Solved, 1, 1, {{1, 1}, {1, 4}}},
        // Cop (1,3) is in the way and can only leave the row by running off, up or down.
        {"cop must go", "######", {1, 5}, {1, 1}, {{1, 3}, {1, 6}}, Status::Solved, 2, 2, {{1, 1}, {1, 5}}},
        // Run the cop on (3,3) off three ways, before or after the thief's first slide (two ways then).
        {"tutorial three", "######\n######\n######\n######", {3, 5}, {1, 1}, {{3, 3}, {4, 1}, {3, 6}},
         Status::Solved, 3, 5, {{1, 1}, {3, 1}, {3, 5}}},
        // Nothing can ever stand beyond (1,5).
        {"no stop on the coin", "#####", {1, 5}, {1, 1}, {{1, 3}}, Status::Unsolvable, -1, 0, {}},
        {"thief on the coin", "#####", {1, 1}, {1, 1}, {{1, 3}}, Status::BadSetup, -1, 0, {}},
        {"two on one tile", "#####", {1, 5}, {1, 1}, {{1, 3}, {1, 3}}, Status::BadSetup, -1, 0, {}},
        {"cop off the tiles", "##.##", {1, 5}, {1, 1}, {{1, 3}}, Status::BadSetup, -1, 0, {}},
        {"too many cops", "#########\n#########", {2, 9}, {1, 1}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}},
         Status::BadSetup, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardShape board = Board(c.board);
        LevelSolver::Options options;
        options.countSolutions = true;
        const LevelSolver::Result r = LevelSolver::Solve(board, c.coin, c.thief, c.cops, options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.steps, c.steps);
        // Without a solution there is no route, count or move list to compare.
        if (!r.Solved()) continue;
        EXPECT_EQ(r.optimalSolutions, c.solutions);
        EXPECT_EQ(r.thiefRoute, c.route);
        EXPECT_EQ(static_cast<int>(r.moves.size()), c.steps);
        // Checks the moves and the route against each other: playing the moves must win on the
        // last one and pass through exactly these resting places.
        EXPECT_EQ(Replay(board, c.coin, c.thief, c.cops, r.moves), std::optional(c.route));
    }
}

TEST(LevelSolverTest, ThiefOnlyTellsWhetherCopsMustMove) {
    const BoardShape board = Board("######");
    const std::vector<BoardPosition> cops{{1, 3}, {1, 6}};
    // With the cops frozen, the cop on (1,3) stops the thief on (1,2). A coin on (1,5) is then out
    // of reach, while one on (1,2) takes a single slide.
    LevelSolver::Options alone;
    alone.thiefOnly = true;
    EXPECT_EQ(LevelSolver::Solve(board, {1, 5}, {1, 1}, cops, alone).status, Status::Unsolvable);
    EXPECT_EQ(LevelSolver::Solve(board, {1, 2}, {1, 1}, cops, alone).steps, 1);
}

TEST(LevelSolverTest, SolvesFromTheMiddleOfAGame) {
    // The first cop has already run off; the level is now a single slide.
    const BoardShape board = Board("######");
    // A cop that has left is passed as (0,0) instead of being taken out, and this is not a bad
    // setup.
    const std::vector<BoardPosition> cops{{0, 0}, {1, 6}};
    const LevelSolver::Result r = LevelSolver::Solve(board, {1, 5}, {1, 1}, cops);
    ASSERT_TRUE(r.Solved());
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(r.moves, (std::vector<LevelSolver::Move>{{0, Directions::right}}));
}

TEST(LevelSolverTest, StepLimit) {
    const BoardShape board = Board("######\n######\n######\n######");
    const std::vector<BoardPosition> cops{{3, 3}, {4, 1}, {3, 6}};
    LevelSolver::Options options;
    // The level needs 3 steps. Stopping at 2 must read as LimitReached, not Unsolvable, because
    // the search gave up before proving anything. The limit is inclusive: 3 is enough.
    options.maxSteps = 2;
    EXPECT_EQ(LevelSolver::Solve(board, {3, 5}, {1, 1}, cops, options).status, Status::LimitReached);
    options.maxSteps = 3;
    EXPECT_EQ(LevelSolver::Solve(board, {3, 5}, {1, 1}, cops, options).steps, 3);
}

TEST(LevelSolverTest, AlongRoute) {
    const BoardShape board = Board("######\n######\n######\n######");
    const std::vector<BoardPosition> cops{{3, 3}, {4, 1}, {3, 6}};
    const std::vector<BoardPosition> best{{1, 1}, {3, 1}, {3, 5}};
    const LevelSolver::Result r = LevelSolver::SolveAlongRoute(board, {3, 5}, {1, 1}, cops, best);
    ASSERT_TRUE(r.Solved());
    EXPECT_EQ(r.steps, 3);
    EXPECT_EQ(r.thiefRoute, best);
    // Stopping against the cop on (3,2) first still wins, one step later; (2,1) is no resting place.
    const std::vector<BoardPosition> longer{{1, 1}, {3, 1}, {3, 2}, {3, 5}};
    EXPECT_EQ(LevelSolver::SolveAlongRoute(board, {3, 5}, {1, 1}, cops, longer).steps, 4);
    const std::vector<BoardPosition> impossible{{1, 1}, {2, 1}, {2, 5}, {3, 5}};
    EXPECT_EQ(LevelSolver::SolveAlongRoute(board, {3, 5}, {1, 1}, cops, impossible).status, Status::Unsolvable);
    // The route must begin where the thief stands, (1,1) here, so this one fails at its first
    // point.
    const std::vector<BoardPosition> wrongStart{{1, 2}, {3, 2}, {3, 5}};
    EXPECT_FALSE(LevelSolver::SolveAlongRoute(board, {3, 5}, {1, 1}, cops, wrongStart).Solved());
}

TEST(LevelSolverTest, AgreesWithExhaustiveSearchOnRandomLevels) {
    const BoardShape board = Board("####\n#.##\n####\n####");
    // The fixed seed makes every run draw the same levels, so a reported trial number can be
    // reproduced.
    std::mt19937 rng(12345);
    int multiStep = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int copCount = 2 + static_cast<int>(rng() % 3);
        std::vector<BoardPosition> pieces;
        // Draws tiles until all are different, since two pieces on one tile would be a bad setup.
        // At most 6 pieces go on 15 tiles, so the loop ends.
        while (static_cast<int>(pieces.size()) < copCount + 2) {
            const BoardPosition p = board.Tiles()[rng() % board.Tiles().size()];
            if (std::find(pieces.begin(), pieces.end(), p) == pieces.end()) pieces.push_back(p);
        }
        const BoardPosition coin = pieces[0];
        const BoardPosition thief = pieces[1];
        const std::vector<BoardPosition> cops(pieces.begin() + 2, pieces.end());
        LevelSolver::Options options;
        options.countSolutions = true;
        // Must equal the depth limit of the slow search below, or levels needing more steps would
        // be solved by one side only.
        options.maxSteps = 4;
        const LevelSolver::Result r = LevelSolver::Solve(board, coin, thief, cops, options);

        std::vector<BoardPosition> characters{thief};
        characters.insert(characters.end(), cops.begin(), cops.end());
        int naive = -1;
        std::uint64_t naiveCount = 0;
        // Depth grows from 1 and stops at the first depth with a win, so naive is the shortest
        // length and naiveCount counts just the solutions of that length. It stays -1 if four
        // steps are not enough, matching the value used for an unsolved result.
        for (int depth = 1; depth <= 4 && naive < 0; ++depth) {
            naiveCount = CountWins(board, coin, characters, depth);
            if (naiveCount > 0) naive = depth;
        }
        ASSERT_EQ(r.Solved() ? r.steps : -1, naive) << "trial " << trial;
        if (!r.Solved()) continue;
        EXPECT_EQ(r.optimalSolutions, naiveCount) << "trial " << trial;
        EXPECT_EQ(Replay(board, coin, thief, cops, r.moves), std::optional(r.thiefRoute)) << "trial " << trial;
        EXPECT_EQ(LevelSolver::SolveAlongRoute(board, coin, thief, cops, r.thiefRoute).steps, r.steps);
        if (r.steps >= 3) ++multiStep;
    }
    // The comparison means little unless it saw deeper levels too.
    EXPECT_GT(multiStep, 5);
}

TEST(LevelSolverTest, RouteText) {
    const std::vector<BoardPosition> route{{3, 5}, {3, 1}, {1, 1}};
    // The same form as the solution field of a level line: row and column digits, points joined by
    // commas.
    EXPECT_EQ(LevelSolver::RouteText(route), "35,31,11");
}

}  // namespace
}  // namespace Heistgrid
