/*
 * Turns one line of level text into tokens, a start index and a list of moves, working through the
 * fields from left to right. The token list gets its full size before any text is looked at, and a
 * field is parsed only after the one before it has passed its checks. A fault goes through one
 * helper that puts the level number in front and returns the result as filled so far, so a caller
 * must test ok() before relying on the start or the solution.
 */
#include "combtrail/rules/level_reader.h"

#include "combtrail/rules/direction_names.h"
#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_number.h"
#include "platform/text/text_pieces.h"

namespace Combtrail {
namespace {
using engine::QuotedText;
using engine::TextPieces;
}  // namespace

LevelReader::Result LevelReader::Read(std::string_view text, int levelNo, int rows, int cols) {
    Result r;
    // Both sides are tested because two negative ones would multiply to a positive size; with size
    // 0 the first token is already refused.
    const int size = rows > 0 && cols > 0 ? rows * cols : 0;
    r.level.tokens.assign(static_cast<std::size_t>(size), Token::Unset);
    const std::string where = "level " + std::to_string(levelNo) + ": ";
    auto fail = [&](const std::string& problem) {
        r.error = where + problem;
        return r;
    };

    const auto lines = engine::TextLines::Split(text);
    if (levelNo < 1 || levelNo > static_cast<int>(lines.size()))
        return fail("there is no such line (the file has " + std::to_string(engine::TextLines::Count(text)) + " lines)");
    const std::string line = TextPieces::Replace(lines[static_cast<std::size_t>(levelNo - 1)], "#::#", "?");
    const auto fields = TextPieces::Split(line, "?");
    if (fields.size() < 3) return fail("has " + std::to_string(fields.size()) + " fields, needs 5 (separated by \"#::#\")");

    // Field 3: tokens over the whole grid in reading order.
    const std::string rowsText = TextPieces::Replace(fields[2], "#:#", "?");
    int index = 0;
    int rowNo = 0;
    for (std::string_view row : TextPieces::Split(rowsText, "?")) {
        ++rowNo;
        const auto tokens = TextPieces::Split(row, ",");
        for (std::string_view t : tokens) {
            // The index runs on across rows, so only the total is bounded: rows of 7 and 9 tokens
            // fill the same 16 tiles as two rows of 8. On a 5 by 8 grid a 41st token has index 40
            // and stops here, before the write.
            if (index >= size)
                return fail("field 3 (grid): row " + std::to_string(rowNo) + " runs past the grid's " + std::to_string(size) +
                            " tiles (" + std::to_string(rows) + " rows of " + std::to_string(cols) + ")");
            Token token = Token::Other;
            if (t == "-") token = Token::NoBox;
            if (t == "0") token = Token::Open;
            if (t == "1") token = Token::Inactive;
            r.level.tokens[static_cast<std::size_t>(index++)] = token;
        }
    }

    if (fields.size() < 4) return fail("has 3 fields, needs 5: field 4 (start) is missing");
    // "label#:#12" splits at '#' into "label", ":" and "12", so the number is piece 2.
    const auto startPieces = TextPieces::Split(fields[3], "#");
    if (startPieces.size() < 3) return fail("field 4 (start): " + QuotedText::Of(fields[3]) + " has no number after \"#:#\"");
    const auto start = engine::TextNumber::Integer(startPieces[2]);
    if (!start) return fail("field 4 (start): " + QuotedText::Of(startPieces[2]) + " is not a number");
    // Checked while still counted from 1: on 40 tiles box 40 passes and becomes index 39, while
    // box 0 fails and leaves start at -1.
    if (*start < 1 || *start > size)
        return fail("field 4 (start): box " + std::to_string(*start) + " lies outside the grid (1 to " + std::to_string(size) + ")");
    r.level.start = *start - 1;

    if (fields.size() < 5) return fail("has 4 fields, needs 5: field 5 (solution) is missing");
    const std::string solutionText = TextPieces::Replace(fields[4], "#:#", "%");
    const auto solutionPieces = TextPieces::Split(solutionText, "%");
    if (solutionPieces.size() < 2) return fail("field 5 (solution): " + QuotedText::Of(fields[4]) + " has no moves after \"#:#\"");
    int move = 0;
    for (std::string_view name : TextPieces::Split(solutionPieces[1], ",")) {
        ++move;
        auto d = DirectionNames::Parse(TextPieces::Trim(name));
        if (!d) return fail("field 5 (solution): move " + std::to_string(move) + " " + QuotedText::Of(name) + " is not a direction");
        r.level.solution.push_back(*d);
    }
    return r;
}

}  // namespace Combtrail
