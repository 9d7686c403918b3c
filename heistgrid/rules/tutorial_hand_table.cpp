/*
 * Reads the tutorial's gestures into a fixed array with one slot per step, and answers lookups by
 * step number. Parse returns a table only when each slot has been filled exactly once; the first
 * problem ends it with a message.
 */
#include "heistgrid/rules/tutorial_hand_table.h"

#include <vector>

#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_number.h"
#include "platform/text/text_pieces.h"

namespace Heistgrid {
using engine::QuotedText;
using engine::TextNumber;

std::optional<TutorialHandTable> TutorialHandTable::Parse(std::string_view text, std::string& error) {
    TutorialHandTable table;
    int lineNo = 0;
    for (std::string_view line : engine::TextLines::Split(text)) {
        ++lineNo;
        const std::vector<std::string_view> words = engine::TextPieces::Words(line);
        // Only the first word is tested, so a '#' after the direction counts as a fifth word and
        // is refused.
        if (words.empty() || words[0].front() == '#') continue;

        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (words.size() != 4) {
            error = where + "expected STEP ROW COL DIRECTION, found " + std::to_string(words.size()) + " words";
            return std::nullopt;
        }
        const std::optional<int> step = TextNumber::Digits(words[0]);
        if (!step || *step < 1 || *step > kSteps) {
            error = where + "step " + QuotedText::Of(words[0]) + " is not a number from 1 to " + std::to_string(kSteps);
            return std::nullopt;
        }
        const std::optional<int> row = TextNumber::Digits(words[1]);
        const std::optional<int> col = TextNumber::Digits(words[2]);
        // Starting at 1 also keeps out (0,0), which the slide rule uses for a character that has
        // left the board.
        if (!row || !col || *row < 1 || *row > 9 || *col < 1 || *col > 9) {
            error = where + "position " + QuotedText::Of(words[1]) + " " + QuotedText::Of(words[2]) +
                    " is not a row and a column from 1 to 9";
            return std::nullopt;
        }
        const std::optional<Directions> direction = DirectionFromName(words[3]);
        if (!direction) {
            error = where + "direction " + QuotedText::Of(words[3]) + " is not one of left, up, right, down";
            return std::nullopt;
        }
        // Slots are indexed by step - 1. Real steps start at 1, so a slot whose step is still 0 is
        // unused; both the duplicate and the missing check rely on this.
        Gesture& g = table.gestures_[static_cast<std::size_t>(*step - 1)];
        if (g.step != 0) {
            error = where + "step " + std::to_string(*step) + " is already given on line " + std::to_string(g.line);
            return std::nullopt;
        }
        g = Gesture{*step, {*row, *col}, *direction, lineNo};
    }
    for (int s = 1; s <= kSteps; ++s) {
        if (table.gestures_[static_cast<std::size_t>(s - 1)].step == 0) {
            error = "step " + std::to_string(s) + " is missing";
            return std::nullopt;
        }
    }
    return table;
}

// A step out of range gives a static empty gesture with step 0, so the reference stays valid.
// Other references last as long as the table does.
const TutorialHandTable::Gesture& TutorialHandTable::Step(int step) const {
    static const Gesture kNone{};
    if (step < 1 || step > kSteps) return kNone;
    return gestures_[static_cast<std::size_t>(step - 1)];
}

// Out-of-range steps fall to the nearest level: 0 gives 1 and 9 gives 3.
int TutorialHandTable::LevelOfStep(int step) {
    if (step <= 1) return 1;
    if (step <= 3) return 2;
    return 3;
}

}  // namespace Heistgrid
