/*
 * Checks how text becomes a BoardShape: "#" is a tile, "." a hole, and rows and columns count from
 * 1. A rejected text yields no board and leaves its reason in error.
 */
#include "heistgrid/rules/board_shape.h"

#include <gtest/gtest.h>

namespace Heistgrid {
namespace {

TEST(BoardShapeTest, ReadsTilesHolesAndComments) {
    std::string error;
    // Comment and blank lines take no row, and carriage returns and trailing spaces are dropped,
    // leaving "##.", "#.#" and ".##".
    const auto board = BoardShape::Parse("; a comment\r\n##.\r\n\n#.#  \n.##\n", error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(board->Rows(), 3);
    EXPECT_EQ(board->Columns(), 3);
    EXPECT_TRUE(board->HasTile(1, 1));
    EXPECT_FALSE(board->HasTile(1, 3));
    EXPECT_FALSE(board->HasTile(2, 2));
    EXPECT_FALSE(board->HasTile(3, 1));
    EXPECT_FALSE(board->HasTile(0, 0));
    EXPECT_FALSE(board->HasTile(4, 1));
    EXPECT_FALSE(board->HasTile(1, 10));
    // Iteration runs row by row, left to right, and skips holes.
    const std::vector<BoardPosition> expected{{1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 3}};
    EXPECT_EQ(std::vector<BoardPosition>(board->begin(), board->end()), expected);
    EXPECT_EQ(board->TileCount(), 6);
}

TEST(BoardShapeTest, BoundingBoxSkipsTrailingHoles) {
    std::string error;
    const auto board = BoardShape::Parse("#...\n....\n", error);
    ASSERT_TRUE(board) << error;
    // Only the first tile counts, so a 2 by 4 text gives a 1 by 1 board.
    EXPECT_EQ(board->Rows(), 1);
    EXPECT_EQ(board->Columns(), 1);
}

TEST(BoardShapeTest, FaultsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"##\n#x\n", "line 2: unexpected character \"x\" in column 2"},
        {"; head\n##########\n", "line 2: more than 9 columns"},
        {"#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n", "line 10: more than 9 rows"},
        {"...\n; nothing\n", "the board has no tile"},
        {"", "the board has no tile"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BoardShape::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace Heistgrid
