/*
 * Reads a text drawing of the board into a square grid and a list of its tiles. Parse returns a
 * board with at least one tile, or fills error and returns nothing.
 */
#include "heistgrid/rules/board_shape.h"

#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_pieces.h"

namespace Heistgrid {

std::optional<BoardShape> BoardShape::Parse(std::string_view text, std::string& error) {
    BoardShape board;
    int row = 0;
    int lineNo = 0;
    for (std::string_view line : engine::TextLines::Split(text)) {
        ++lineNo;
        // Skipped lines count for lineNo but not for row, so messages match the file while the
        // board does not shift. The empty test goes first because front() needs a character.
        if (engine::TextPieces::Trim(line).empty() || line.front() == ';') continue;
        ++row;
        if (row > kMaxSide) {
            error = "line " + std::to_string(lineNo) + ": more than " + std::to_string(kMaxSide) + " rows";
            return std::nullopt;
        }
        int col = 0;
        for (char c : line) {
            if (c == ' ' || c == '\t') continue;
            ++col;
            if (col > kMaxSide) {
                error = "line " + std::to_string(lineNo) + ": more than " + std::to_string(kMaxSide) + " columns";
                return std::nullopt;
            }
            if (c == '#') {
                // Row by row from 0: row 2, column 3 lands at kMaxSide + 2. The limits checked
                // above keep the index inside the grid.
                board.grid_[static_cast<std::size_t>((row - 1) * kMaxSide + (col - 1))] = true;
                // Holes do not count towards the size, so a lone row "#.." is one column wide.
                if (row > board.rows_) board.rows_ = row;
                if (col > board.columns_) board.columns_ = col;
            } else if (c != '.') {
                error = "line " + std::to_string(lineNo) + ": unexpected character " +
                        engine::QuotedText::Of(std::string_view(&c, 1)) + " in column " + std::to_string(col) +
                        " (a tile is '#', a hole '.')";
                return std::nullopt;
            }
        }
    }
    for (int r = 1; r <= kMaxSide; ++r) {
        for (int c = 1; c <= kMaxSide; ++c) {
            if (board.HasTile(r, c)) board.tiles_.push_back({r, c});
        }
    }
    if (board.tiles_.empty()) {
        error = "the board has no tile";
        return std::nullopt;
    }
    return board;
}

bool BoardShape::HasTile(int row, int col) const {
    // Positions off the grid, (0,0) included, answer false rather than index outside it.
    if (row < 1 || row > kMaxSide || col < 1 || col > kMaxSide) return false;
    return grid_[static_cast<std::size_t>((row - 1) * kMaxSide + (col - 1))];
}

}  // namespace Heistgrid
