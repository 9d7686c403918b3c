#include "heistgrid/rules/tutorial_hand_table.h"

#include <vector>

#include "heistgrid/rules/quoted_text.h"
#include "heistgrid/rules/text_lines.h"

namespace Heistgrid {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<int> SmallNumber(std::string_view word) {
    if (word.empty() || word.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<TutorialHandTable> TutorialHandTable::Parse(std::string_view text, std::string& error) {
    TutorialHandTable table;
    int lineNo = 0;
    for (std::string_view line : TextLines::Split(text)) {
        ++lineNo;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == '#') continue;

        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (words.size() != 4) {
            error = where + "expected STEP ROW COL DIRECTION, found " + std::to_string(words.size()) + " words";
            return std::nullopt;
        }
        const std::optional<int> step = SmallNumber(words[0]);
        if (!step || *step < 1 || *step > kSteps) {
            error = where + "step " + QuotedText(words[0]) + " is not a number from 1 to " + std::to_string(kSteps);
            return std::nullopt;
        }
        const std::optional<int> row = SmallNumber(words[1]);
        const std::optional<int> col = SmallNumber(words[2]);
        if (!row || !col || *row < 1 || *row > 9 || *col < 1 || *col > 9) {
            error = where + "position " + QuotedText(words[1]) + " " + QuotedText(words[2]) +
                    " is not a row and a column from 1 to 9";
            return std::nullopt;
        }
        const std::optional<Directions> direction = DirectionFromName(words[3]);
        if (!direction) {
            error = where + "direction " + QuotedText(words[3]) + " is not one of left, up, right, down";
            return std::nullopt;
        }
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

const TutorialHandTable::Gesture& TutorialHandTable::Step(int step) const {
    static const Gesture kNone{};
    if (step < 1 || step > kSteps) return kNone;
    return gestures_[static_cast<std::size_t>(step - 1)];
}

int TutorialHandTable::LevelOfStep(int step) {
    if (step <= 1) return 1;
    if (step <= 3) return 2;
    return 3;
}

}  // namespace Heistgrid
