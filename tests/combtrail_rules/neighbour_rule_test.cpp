/*
 * Pins down which tile lies next to another on a hexagonal grid stored as rows, where odd rows sit
 * half a tile to the right. The first test asks for single neighbours, the second follows whole
 * flights and the arrows derived from them. They differ on visited boxes: such a box is still a
 * neighbour, but a flight stops before it. The last test fixes the direction names and the number
 * behind one of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combtrail/rules/direction_names.h"
#include "combtrail/rules/hex_grid.h"

using namespace Combtrail;

namespace {

// A 5 x 8 grid, every tile an open box except the ones a case marks.
HexGrid Open() {
    HexGrid g(5, 8);
    // Each tile has to be opened explicitly; flights don't enter the tiles of a newly made grid.
    for (int i = 0; i < g.Size(); ++i) g.SetStatus(i, kOpen);
    return g;
}

// Row-major index for 8 columns, matching the grids made here: At(2, 3) is 2 * 8 + 3 = 19.
int At(int r, int c) { return r * 8 + c; }

}  // namespace

TEST(NeighbourRule, EvenAndOddRowsEdgesInactiveAndMissingTiles) {
    // `expected` holds row and column, or nothing when there is no neighbour. A blockedRow of -1
    // leaves the board fully open; otherwise that one tile gets blockedStatus.
    struct Case {
        const char* what;
        int row, col;
        Directions d;
        std::optional<std::pair<int, int>> expected;
        int blockedRow = -1, blockedCol = -1, blockedStatus = kOpen;
    };
    using D = Directions;
    // The row's parity decides the column of a diagonal step. BottomLeft from (2, 3), tile 19,
    // goes to (3, 2), tile 26, one column back; from (1, 3), tile 11, it goes to (2, 3), tile 19,
    // in the same column.
    const Case cases[] = {
        // An even row: the rows above and below reach back half a tile.
        {"even TopLeft", 2, 3, D::TopLeft, {{1, 2}}},
        {"even TopRight", 2, 3, D::TopRight, {{1, 3}}},
        {"even Left", 2, 3, D::Left, {{2, 2}}},
        {"even Right", 2, 3, D::Right, {{2, 4}}},
        {"even BottomLeft", 2, 3, D::BottomLeft, {{3, 2}}},
        {"even BottomRight", 2, 3, D::BottomRight, {{3, 3}}},
        // An odd row sits half a tile to the right.
        {"odd TopLeft", 1, 0, D::TopLeft, {{0, 0}}},
        {"odd TopRight", 1, 0, D::TopRight, {{0, 1}}},
        {"odd Left", 1, 3, D::Left, {{1, 2}}},
        {"odd Right", 1, 3, D::Right, {{1, 4}}},
        {"odd BottomLeft", 1, 3, D::BottomLeft, {{2, 3}}},
        {"odd BottomRight", 1, 3, D::BottomRight, {{2, 4}}},
        // Edges: nothing outside the grid.
        {"row 0 has no TopLeft", 0, 4, D::TopLeft, std::nullopt},
        {"row 0 has no TopRight", 0, 4, D::TopRight, std::nullopt},
        {"last row has no BottomLeft", 4, 4, D::BottomLeft, std::nullopt},
        {"last row has no BottomRight", 4, 4, D::BottomRight, std::nullopt},
        {"even row's first tile has no TopLeft", 2, 0, D::TopLeft, std::nullopt},
        {"even row's first tile has no Left", 2, 0, D::Left, std::nullopt},
        {"even row's first tile has no BottomLeft", 2, 0, D::BottomLeft, std::nullopt},
        {"odd row's last tile has no TopRight", 1, 7, D::TopRight, std::nullopt},
        {"odd row's last tile has no Right", 1, 7, D::Right, std::nullopt},
        {"odd row's last tile has no BottomRight", 3, 7, D::BottomRight, std::nullopt},
        {"odd row's last tile still has TopLeft", 1, 7, D::TopLeft, {{0, 7}}},
        // Inactive and missing tiles are never neighbours; a visited box is.
        {"towards an inactive tile", 2, 3, D::Right, std::nullopt, 2, 4, kInactive},
        {"towards no box", 2, 3, D::BottomLeft, std::nullopt, 3, 2, kNoBox},
        {"towards a visited box", 2, 3, D::TopRight, {{1, 3}}, 1, 3, kVisited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HexGrid g = Open();
        if (c.blockedRow >= 0) g.SetStatus(At(c.blockedRow, c.blockedCol), c.blockedStatus);
        std::optional<int> n = g.Neighbour(At(c.row, c.col), c.d);
        if (!c.expected) {
            // gtest evaluates the streamed text just when the check fails, and then `n` holds a
            // value, so *n is valid here.
            EXPECT_FALSE(n.has_value()) << "got " << *n;
        } else {
            // Must be ASSERT, since the next line reads *n. A failure ends the whole test,
            // including the cases not yet run.
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(*n, At(c.expected->first, c.expected->second));
        }
    }
}

TEST(NeighbourRule, FlightsGoStraightOnAndStopAtTheFirstMissingInactiveOrVisitedBox) {
    HexGrid g(5, 8);
    // Row 2: start at column 1, three open boxes, then an inactive tile, then more open boxes.
    g.SetStatus(At(2, 1), kVisited);
    // Column 6 is open beyond the inactive column 5, so a flight that jumped the gap would show up
    // in the result.
    for (int c : {2, 3, 4, 6}) g.SetStatus(At(2, c), kOpen);
    g.SetStatus(At(2, 5), kInactive);
    EXPECT_EQ(g.Flight(At(2, 1), Directions::Right), (std::vector<int>{At(2, 2), At(2, 3), At(2, 4)}));
    // With column 3 visited, the flight shrinks from tiles 18, 19 and 20 to tile 18 alone.
    g.SetStatus(At(2, 3), kVisited);
    EXPECT_EQ(g.Flight(At(2, 1), Directions::Right), (std::vector<int>{At(2, 2)})) << "stops before a visited box";
    // Column 0 was not opened, so there is nothing to enter on the left and no arrow for it below.
    EXPECT_TRUE(g.Flight(At(2, 1), Directions::Left).empty());
    EXPECT_EQ(g.Arrows(At(2, 1)), (std::vector<Directions>{Directions::Right}));
}

TEST(NeighbourRule, DirectionNamesMatchExactly) {
    for (Directions d : kAllDirections) EXPECT_EQ(DirectionNames::Parse(DirectionNames::Name(d)), d);
    EXPECT_FALSE(DirectionNames::Parse("right").has_value());
    // Parse doesn't trim, although LevelReader accepts spaces around the moves in a level line.
    EXPECT_FALSE(DirectionNames::Parse("Right ").has_value());
    EXPECT_FALSE(DirectionNames::Parse("").has_value());
    // Reordering the enum so that BottomLeft gets another number fails here, even when all names
    // still match.
    EXPECT_EQ(static_cast<int>(Directions::BottomLeft), 4);
}
