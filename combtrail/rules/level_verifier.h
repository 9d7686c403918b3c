#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combtrail/rules/level_solver.h"

namespace Combtrail {

// Checks a whole level text the way the game will read it: every line reads without a fault on the
// game's grid, every box is a real token, the bee starts on an open box, the written solution wins,
// no two levels are alike, the difficulty rises (open boxes never fewer, dead-end share higher at
// the end than at the start), level 1 is short, level 2 fits its tutorial, and every arrow the
// tutorial lights is one the player can see.
class LevelVerifier {
public:
    static constexpr int kLevels = 15;
    static constexpr int kRows = 5;
    static constexpr int kCols = 8;

    struct LevelReport {
        int level = 0;
        int openBoxes = 0;
        int moves = 0;  // of the written solution
        LevelSolver::Result solved;
    };
    struct Report {
        std::vector<LevelReport> levels;
        std::vector<std::string> problems;  // "level 4: ..."; empty when all is well
        bool ok() const { return problems.empty(); }
    };

    // What a level's written solution does when played from its start as the game's playback plays
    // it, passing over a move that enters no box.
    struct SolutionCheck {
        bool wins = false;
        std::string problem;  // empty when every move enters a box and the play wins
    };
    static SolutionCheck CheckSolution(const LevelReader::Level& level, int rows, int cols);

    static Report Verify(std::string_view text);
    // The tutorial facts of level 2: the start offers only the solution's first move (the choice
    // comes after it); after it exactly Right and BottomLeft are open, Right leads only to losses
    // and leaves exactly two moves, both to dead ends, and the solution's second move is BottomLeft;
    // the arrows the tutorial lights are shown. Adds what fails to `problems`.
    static void CheckTutorialLevel(const LevelReader::Level& level, std::vector<std::string>& problems);
    // The tutorial of level 1 or 2 lights the arrow of a solution move at some of its steps; that
    // arrow must be among those shown wherever the step can come: level 1's first step at the start
    // and its second after any first move; level 2's second step after any first move (Right
    // refused) or after a second move other than Right and BottomLeft. Adds what fails to `problems`.
    static void CheckTutorialHighlights(const LevelReader::Level& level, int levelNo, std::vector<std::string>& problems);
};

}  // namespace Combtrail
