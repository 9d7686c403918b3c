/*
 * Checks how LevelReader turns one line of a levels file into tokens, a start tile and a list of
 * moves. Level n is the nth line, and its fields are read in order: grid, start, solution. A fault
 * stops the reading with a message but keeps what was read before it, so the tests look at the
 * partly filled level as well as at the error. The grid is 5 rows of 8 throughout, which makes 40
 * tiles.
 */
#include <gtest/gtest.h>

#include <string>

#include "combtrail/rules/level_reader.h"

using namespace Combtrail;
using Token = LevelReader::Token;

namespace {

const std::string kEmptyRow = "-,-,-,-,-,-,-,-";

// Builds a line of five fields parted by "#::#". Inside a field "#:#" parts the rows of the grid,
// or the label from its value; rows, start and solution go in unchecked so that faulty ones can be
// tested.
std::string Line(const std::string& rows, const std::string& start, const std::string& solution) {
    return "Level#::#x#::#" + rows + "#::#Start#:#" + start + "#::#Solution#:#" + solution;
}

}  // namespace

// The wanted level is the second line, and the first differs in every field, so reading the wrong
// line would show. Blanks around the start and the moves are dropped.
TEST(CombtrailLevelReader, ReadsTilesStartAndSolutionOfTheNumberedLine) {
    const std::string rows = std::string("0,0,1,-,-,-,-,-") + "#:#" + kEmptyRow;
    const std::string text = Line(kEmptyRow, "1", "Left") + "\n" + Line(rows, " 2 ", "Right, BottomLeft ,TopLeft") + "\n";
    LevelReader::Result r = LevelReader::Read(text, 2, 5, 8);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.level.tokens.size(), 40u);
    EXPECT_EQ(r.level.tokens[0], Token::Open);
    EXPECT_EQ(r.level.tokens[1], Token::Open);
    EXPECT_EQ(r.level.tokens[2], Token::Inactive);
    EXPECT_EQ(r.level.tokens[3], Token::NoBox);
    // Two rows of eight fill tiles 0 to 15; 15 is the last one written and 16 the first one left
    // alone.
    EXPECT_EQ(r.level.tokens[15], Token::NoBox);
    EXPECT_EQ(r.level.tokens[16], Token::Unset) << "rows after the last row string are left as made";
    // The file counts boxes from one and the reader from zero, so 2 becomes 1.
    EXPECT_EQ(r.level.start, 1);
    EXPECT_EQ(r.level.solution, (std::vector<Directions>{Directions::Right, Directions::BottomLeft, Directions::TopLeft}));
}

TEST(CombtrailLevelReader, QuestionAndPercentMarksSeparateLikeTheFieldMarks) {
    // '?' splits fields anywhere in the line; '%' in field 5 acts like "#:#".
    const std::string viaQuestion = "Level?x?0,0#::#S#:#1?Solution#:#Right";
    // The two '?' and two "#::#" together make five fields: Level, x, the grid, the start and the
    // solution.
    LevelReader::Result a = LevelReader::Read(viaQuestion, 1, 5, 8);
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(a.level.tokens[1], Token::Open);
    EXPECT_EQ(a.level.solution, std::vector<Directions>{Directions::Right});
    LevelReader::Result b = LevelReader::Read("L#::#x#::#0,0#::#S#:#1#::#Solution%Left%ignored", 1, 5, 8);
    ASSERT_TRUE(b.ok()) << b.error;
    // Only the part right after the label holds moves; what follows a second mark is not read.
    EXPECT_EQ(b.level.solution, std::vector<Directions>{Directions::Left});
}

TEST(CombtrailLevelReader, TokensRunOnOverTheWholeGrid) {
    // Seven tokens shift the next row one tile left; nine push the ninth into the next row.
    LevelReader::Result seven = LevelReader::Read(Line("0,0,0,0,0,0,0#:#1", "1", "Right"), 1, 5, 8);
    ASSERT_TRUE(seven.ok()) << seven.error;
    // The first row fills tiles 0 to 6, so the second row's token lands on 7 and not on 8.
    EXPECT_EQ(seven.level.tokens[7], Token::Inactive);
    LevelReader::Result nine = LevelReader::Read(Line("-,-,-,-,-,-,-,-,1", "1", "Right"), 1, 5, 8);
    ASSERT_TRUE(nine.ok()) << nine.error;
    // Eight tokens fill tiles 0 to 7 and the ninth goes on to 8, the first tile of row 1, without
    // a fault.
    EXPECT_EQ(nine.level.tokens[8], Token::Inactive);
    LevelReader::Result other = LevelReader::Read(Line("0,x,,0", "1", "Right"), 1, 5, 8);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.level.tokens[1], Token::Other);
    EXPECT_EQ(other.level.tokens[2], Token::Other) << "an empty token is neither box nor hole";
}

TEST(CombtrailLevelReader, FaultsNameTheLevelAndKeepWhatWasReadBefore) {
    // A faulty line with the traces it must leave: part of the message, the number of tokens set,
    // and the start, which is -1 until field 4 has been read.
    struct Case {
        std::string text;
        int level;
        std::string error;  // a part of the message
        int tokensRead;     // tokens set before the fault
        int start;
    };
    std::string full;
    for (int i = 0; i < 5; ++i) full += (i ? "#:#" : "") + std::string("0,0,0,0,0,0,0,0");
    // Five full rows take up the 40 tiles, so the single token of a sixth row is the first that
    // does not fit.
    const std::string tooMany = "L#::#x#::#" + full + "#:#0#::#S#:#1#::#Solution#:#Left";
    // The cases follow the reading order. A fault in the grid or start leaves -1, while one in the
    // solution leaves start 1, since box 2 was already read as index 1.
    const Case cases[] = {
        {Line(kEmptyRow, "1", "Left"), 2, "level 2: there is no such line (the file has 1 lines)", 0, -1},
        {Line(kEmptyRow, "1", "Left"), 0, "level 0: there is no such line", 0, -1},
        {"Level#::#x", 1, "has 2 fields, needs 5", 0, -1},
        {"Level#::#x#::#0,1", 1, "field 4 (start) is missing", 2, -1},
        {tooMany, 1, "level 1: field 3 (grid): row 6 runs past the grid's 40 tiles (5 rows of 8)", 40, -1},
        {Line("0,0", "zero", "Left"), 1, "field 4 (start): \"zero\" is not a number", 2, -1},
        {Line("0,0", "41", "Left"), 1, "box 41 lies outside the grid (1 to 40)", 2, -1},
        {Line("0,0", "0", "Left"), 1, "box 0 lies outside the grid", 2, -1},
        {"L#::#x#::#0,0#::#Start 3", 1, "has no number after", 2, -1},
        {"L#::#x#::#0,0#::#S#:#2", 1, "field 5 (solution) is missing", 2, 1},
        {"L#::#x#::#0,0#::#S#:#2#::#Left,Right", 1, "has no moves after", 2, 1},
        {Line("0,0", "2", "Left,right"), 1, "move 2 \"right\" is not a direction", 2, 1},
        {Line("0,0", "2", ""), 1, "move 1 \"\" is not a direction", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelReader::Result r = LevelReader::Read(c.text, c.level, 5, 8);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        int set = 0;
        // Adds one for each token that is no longer Unset; a comparison counts as 0 or 1.
        for (Token t : r.level.tokens) set += t != Token::Unset;
        EXPECT_EQ(set, c.tokensRead);
        EXPECT_EQ(r.level.start, c.start);
        EXPECT_EQ(r.level.tokens.size(), 40u) << "never more tiles than the grid";
    }
}

TEST(CombtrailLevelReader, WindowsLineEnds) {
    LevelReader::Result r = LevelReader::Read(Line("0,0", "1", "Right") + "\r\n", 1, 5, 8);
    // With the carriage return left on, the last move would read as "Right" plus one more
    // character and match no direction.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.level.solution, std::vector<Directions>{Directions::Right});
    // The line's carriage return is no part of its last move, so the message does not show one.
    r = LevelReader::Read(Line("0,0", "1", "Right,Lft") + "\r\n", 1, 5, 8);
    // Compared whole, not by a part as above, so that a stray character anywhere in the message
    // fails.
    EXPECT_EQ(r.error, "level 1: field 5 (solution): move 2 \"Lft\" is not a direction");
}
