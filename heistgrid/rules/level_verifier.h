#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/tutorial_hand_table.h"

namespace Heistgrid {

// Checks a levels text against the rules every shipped level must keep: it parses, it is solvable,
// field 5 is the optimum, field 4 is the thief's route in an optimal solution, the pieces start on
// distinct tiles with no one on the coin, no two levels are alike, each difficulty band keeps its
// step and cop ranges with the optimum never falling inside a band, and the tutorial levels and the
// pointing hand agree with each other.
class LevelVerifier {
public:
    struct Band {
        std::string name;
        int firstLevel = 1;
        int lastLevel = 1;
        int minSteps = 1;
        int maxSteps = 1;
        int minCops = 1;
        int maxCops = 1;
    };

    struct Rules {
        int levelCount = 0;
        std::vector<Band> bands;
        // Levels 1-3 are the tutorial's: 1 step; first stop on (3,3); a cop on (3,3) to run off first
        // and the thief's route through (1,1).
        bool tutorial = false;
        // The shipped game: 92 levels, easy 1-30, medium 31-60, hard 61-92.
        static Rules Shipped();
    };

    struct Problem {
        enum class Where { Levels, Hand };
        Where where = Where::Levels;
        int line = 0;  // 1-based line of that file
        std::string text;
    };

    struct LevelSummary {
        int line = 0;
        int steps = -1;
        int cops = 0;
        std::size_t states = 0;
        // Only filled with `statistics`: how many optimal move sequences, and whether the thief alone
        // cannot do as well (so cop moves are needed).
        std::uint64_t optimalSolutions = 0;
        bool needsCops = false;
    };

    struct Report {
        std::vector<Problem> problems;
        std::vector<LevelSummary> levels;  // one per line that parsed and was solved
        bool Ok() const { return problems.empty(); }
    };

    // `hand` may be null (no hand table to check).
    static Report Verify(std::string_view levelsText, const BoardShape& board, const TutorialHandTable* hand,
                         const Rules& rules, bool statistics = false);
};

}  // namespace Heistgrid
