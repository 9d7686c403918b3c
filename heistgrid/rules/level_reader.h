#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/board_shape.h"

namespace Heistgrid {

// Reads level lines. Line N of the levels text (engine::TextLines) is level N; a line holds five fields
// separated by '+':
//   1 coin location, 2 thief location, 3 cop locations separated by ',', 4 the thief's route in one
//   optimal solution (points separated by ','), 5 the target step count (white space allowed around it).
// A location is a row digit then a column digit; characters after the second are ignored.
// A route point is a run of digits: row digit, column digit, further digits ignored.
//
// The game places pieces as it reads and stops at the first fault, so every step is usable on its own:
// the plain functions (Fields, Location, ...) just answer, the Read* functions also write the
// error text the game logs ("level 7: field 3 (cops): location \"9\" is too short").
// No function reads outside the text it is given, whatever the bytes.
class LevelReader {
public:
    enum Field { kCoin = 0, kThief = 1, kCops = 2, kSolution = 3, kTarget = 4, kFieldCount = 5 };

    struct Level {
        BoardPosition coin{};
        BoardPosition thief{};
        std::vector<BoardPosition> cops;
        std::vector<BoardPosition> solution;
        int target = 0;
    };

    // The first five '+'-separated fields; false on fewer than five (extra fields are ignored).
    static bool Fields(std::string_view line, std::array<std::string_view, kFieldCount>& out);
    // Row and column from the first two characters; nullopt on fewer than two or a non-digit among them.
    static std::optional<BoardPosition> Location(std::string_view text);
    // Field 3 split at every ','; an empty field gives one empty piece.
    static std::vector<std::string_view> SplitCops(std::string_view field);
    // A decimal number of digits with optional white space around it; nullopt otherwise or on overflow.
    static std::optional<int> Target(std::string_view field);
    // Field 4, strictly: at least two points, each a run of at least two digits and nothing else.
    static std::optional<std::vector<BoardPosition>> SolutionPoints(std::string_view field);

    // The same steps with the error text. `field` is a Field value; locations must lie on a tile.
    static bool ReadFields(std::string_view text, int levelNo, std::array<std::string_view, kFieldCount>& out,
                           std::string& error);
    static std::optional<BoardPosition> ReadLocation(std::string_view text, int levelNo, int field,
                                                     const BoardShape& board, std::string& error);
    static std::optional<std::vector<BoardPosition>> ReadCops(std::string_view field, int levelNo,
                                                              const BoardShape& board, std::string& error);
    static std::optional<std::vector<BoardPosition>> ReadSolution(std::string_view field, int levelNo,
                                                                  const BoardShape& board, std::string& error);
    static std::optional<int> ReadTarget(std::string_view field, int levelNo, std::string& error);

    // All of the above for one level. Checks the format and that every location lies on a tile;
    // whether the level is fair (solvable, target right, ...) is the verifier's business.
    static std::optional<Level> Parse(std::string_view text, int levelNo, const BoardShape& board,
                                      std::string& error);

    // "field 3 (cops)"
    static std::string FieldName(int field);
};

}  // namespace Heistgrid
