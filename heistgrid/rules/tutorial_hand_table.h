#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/directions.h"

namespace Heistgrid {

// The pointing hand of the tutorial: which character to swipe, and which way, at each of its five steps.
//
// Text format (content/heistgrid/tutorial_hand.txt): one line per step, `STEP ROW COL DIRECTION`,
// separated by spaces or tabs, DIRECTION one of left, up, right, down. Lines starting with '#' and
// empty lines are skipped; a '\r' before the line feed is ignored. Every step 1..5 appears exactly once.
// Steps 1 plays level 1, steps 2-3 level 2, steps 4-5 level 3.
class TutorialHandTable {
public:
    static constexpr int kSteps = 5;

    struct Gesture {
        int step = 0;
        BoardPosition at{0, 0};
        Directions direction = Directions::none;
        int line = 0;  // where it was written, for messages
    };

    // Errors read "line N: problem" (or just the problem); the caller puts the file name in front.
    static std::optional<TutorialHandTable> Parse(std::string_view text, std::string& error);

    // Step 1..kSteps.
    const Gesture& Step(int step) const;
    // The tutorial level a step plays in (1, 2 or 3).
    static int LevelOfStep(int step);

private:
    std::array<Gesture, kSteps> gestures_{};
};

}  // namespace Heistgrid
