#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combtrail/rules/directions.h"
#include "combtrail/rules/hex_grid.h"

namespace Combtrail {

// Reads Combtrail level lines. Line N of the text (engine::TextLines) is level N. A line is
// fields separated by "#::#"; the reader looks at the first five:
//   1, 2  anything (not read)
//   3     the grid rows separated by "#:#", each a list of tile tokens separated by ','
//         ("-" no box, "0" open box, "1" inactive tile, anything else leaves the tile as made)
//   4     a label, "#:#", the start box number from 1 (the third piece when split at every '#')
//   5     a label, "#:#", the solution: direction names separated by ','
// It splits the way the game always has: every "#::#" becomes '?' and the line is split at '?', and
// in field 5 every "#:#" becomes '%' before splitting at '%', so a stray '?' or '%' separates too.
//
// The reader stops at the first fault and keeps what it read before it, so the game can show the
// board as far as it was built. Nothing outside the grid is ever written, whatever the bytes.
class LevelReader {
public:
    // What a token makes of a tile.
    enum class Token { Unset, NoBox, Open, Inactive, Other };
    // The status a token gives its tile; nullopt leaves the tile as it was made.
    static constexpr std::optional<int> StatusOf(Token t) {
        switch (t) {
            case Token::NoBox: return kNoBox;
            case Token::Open: return kOpen;
            case Token::Inactive: return kInactive;
            case Token::Unset:
            case Token::Other: break;
        }
        return std::nullopt;
    }

    struct Level {
        std::vector<Token> tokens;  // one per grid index (rows * cols), Unset where no token reached
        int start = -1;             // grid index of the bee's start box; -1 until read
        std::vector<Directions> solution;
    };

    struct Result {
        Level level;
        std::string error;  // empty when the whole line was read: "level 3: field 4 (start): ..."
        bool ok() const { return error.empty(); }
    };

    static Result Read(std::string_view text, int levelNo, int rows, int cols);
};

}  // namespace Combtrail
