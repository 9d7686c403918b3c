/*
 * Checks how one line of level text becomes coin, thief, cops, solution and target, and which
 * message comes back when it cannot. Parse takes a level number counted from 1, picks that line,
 * splits it at '+' and checks the fields against a board, giving either a level or an empty result
 * with the error filled in. The last test calls the splitting and number steps directly, where
 * failure is an empty optional or false without a message. Positions are written row first, then
 * column, so "25" is (2,5).
 */
#include "heistgrid/rules/level_reader.h"

#include <gtest/gtest.h>

#include "platform/text/text_lines.h"

namespace Heistgrid {
namespace {

// 5 by 5 with a hole in the middle.
BoardShape TestBoard() {
    // The parsed shape is dereferenced unchecked, which holds because this literal is a valid
    // board. Rows and columns run from 1 to 5 and (3,3) has no tile.
    std::string error;
    return *BoardShape::Parse("#####\n#####\n##.##\n#####\n#####\n", error);
}

TEST(LevelReaderTest, ParsesAllFields) {
    std::string error;
    // Shows what is tolerated: "25x" reads as (2,5) because text after the first two characters of
    // a cop's location is ignored, and the target is trimmed of blanks and the carriage return.
    const auto level = LevelReader::Parse("15+11+14,25x+11,14,15+ 2 \r\n", 1, TestBoard(), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->coin, (BoardPosition{1, 5}));
    EXPECT_EQ(level->thief, (BoardPosition{1, 1}));
    EXPECT_EQ(level->cops, (std::vector<BoardPosition>{{1, 4}, {2, 5}}));
    EXPECT_EQ(level->solution, (std::vector<BoardPosition>{{1, 1}, {1, 4}, {1, 5}}));
    EXPECT_EQ(level->target, 2);
}

TEST(LevelReaderTest, FaultsNameLevelFieldAndProblem) {
    struct Case {
        const char* text;
        int level;
        const char* error;
    };
    const Case cases[] = {
        {"15+11+14+11,15+1", 2, "level 2: there is no such line"},
        {"15+11+14+11,15+1", 0, "level 0: there is no such line"},
        {"15+11+14+11,15+1\n", 3, "level 3: there is no such line"},
        {"15+11+14+11,15+1\n", 2, "level 2: fewer than five '+'-separated fields (found 1)"},
        {"15+11+14", 1, "level 1: fewer than five '+'-separated fields (found 3)"},
        {"+11+14+11,15+1", 1, "level 1: field 1 (coin): location \"\" is too short"},
        {"1+11+14+11,15+1", 1, "level 1: field 1 (coin): location \"1\" is too short"},
        {"15+a1+14+11,15+1", 1, "level 1: field 2 (thief): location \"a1\" has a non-digit in its first two characters"},
        {"15+1 +14+11,15+1", 1, "level 1: field 2 (thief): location \"1 \" has a non-digit in its first two characters"},
        {"15+11++11,15+1", 1, "level 1: field 3 (cops): no cop (the field is empty)"},
        {"15+11+14,9+11,15+1", 1, "level 1: field 3 (cops): location \"9\" is too short"},
        {"15+11+14,,25+11,15+1", 1, "level 1: field 3 (cops): location \"\" is too short"},
        {"15+11+33+11,15+1", 1, "level 1: field 3 (cops): location \"33\" (3,3) has no tile"},
        {"60+11+14+11,15+1", 1, "level 1: field 1 (coin): location \"60\" (6,0) has no tile"},
        {"15+00+14+11,15+1", 1, "level 1: field 2 (thief): location \"00\" (0,0) has no tile"},
        {"15+11+14+11+1", 1, "level 1: field 4 (solution): fewer than two points"},
        {"15+11+14++1", 1, "level 1: field 4 (solution): an empty point"},
        {"15+11+14+11,1x+1", 1, "level 1: field 4 (solution): point \"1x\" is not a run of digits"},
        {"15+11+14+11,5+1", 1, "level 1: field 4 (solution): point \"5\" is too short"},
        {"15+11+14+11,33,15+1", 1, "level 1: field 4 (solution): point \"33\" (3,3) has no tile"},
        {"15+11+14+11,15+x", 1, "level 1: field 5 (target): \"x\" is not a step count"},
        {"15+11+14+11,15+x\r\n", 1, "level 1: field 5 (target): \"x\" is not a step count"},
        {"15+11+14+11,15+", 1, "level 1: field 5 (target): \"\" is not a step count"},
        {"15+11+14+11,15+1 2", 1, "level 1: field 5 (target): \"1 2\" is not a step count"},
        {"15+11+14+11,15+99999999999", 1, "level 1: field 5 (target): \"99999999999\" is not a step count"},
        {"15+11+14+11,15+\x01", 1, "level 1: field 5 (target): \"\\x01\" is not a step count"},
    };
    const BoardShape board = TestBoard();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelReader::Parse(c.text, c.level, board, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(LevelReaderTest, CarriageReturnsAndEmptyLinesKeepLineNumbers) {
    const std::string text = "15+11+14+11,15+1\r\n\r\n12+11+13+11,12+1\r\n";
    const BoardShape board = TestBoard();
    std::string error;
    const auto first = LevelReader::Parse(text, 1, board, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->target, 1);
    // The empty line still counts as level 2, so an accidental blank line shows up as a fault
    // instead of shifting later levels down by one.
    EXPECT_FALSE(LevelReader::Parse(text, 2, board, error));
    EXPECT_EQ(error, "level 2: fewer than five '+'-separated fields (found 1)");
    const auto third = LevelReader::Parse(text, 3, board, error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(third->coin, (BoardPosition{1, 2}));
    EXPECT_EQ(engine::TextLines::Count(text), 3);
}

TEST(LevelReaderTest, LevelNReadsTheNthLine) {
    std::string text;
    // Each line carries its own number as its target, so reading a wrong line shows up in the
    // target.
    for (int n = 1; n <= 40; ++n) text += "15+11+14+11,15+" + std::to_string(n) + "\n";
    const BoardShape board = TestBoard();
    std::string error;
    const auto level = LevelReader::Parse(text, 31, board, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->target, 31);
    EXPECT_EQ(engine::TextLines::Count(text), 40);
}

TEST(LevelReaderTest, StepsOnTheirOwn) {
    std::array<std::string_view, LevelReader::kFieldCount> fields;
    // Text after a fifth '+' is dropped, not joined to the last field. Four '+' signs are enough
    // for five fields, even when all are empty; three are not.
    ASSERT_TRUE(LevelReader::Fields("a+b+c+d+e+f", fields));
    EXPECT_EQ(fields[4], "e");
    ASSERT_TRUE(LevelReader::Fields("++++", fields));
    EXPECT_EQ(fields[4], "");
    EXPECT_FALSE(LevelReader::Fields("+++", fields));

    EXPECT_EQ(LevelReader::Location("39junk"), (std::optional<BoardPosition>{{3, 9}}));
    EXPECT_EQ(LevelReader::Location("3"), std::nullopt);
    EXPECT_EQ(LevelReader::Location("3-"), std::nullopt);
    // A trailing comma yields an empty last item, which Parse then reports as a location that is
    // too short. Empty text gives one empty item, not none.
    EXPECT_EQ(LevelReader::SplitCops("11,22,"), (std::vector<std::string_view>{"11", "22", ""}));
    EXPECT_EQ(LevelReader::SplitCops(""), (std::vector<std::string_view>{""}));

    EXPECT_EQ(LevelReader::Target(" \t7\r"), 7);
    // The largest 32-bit int is accepted and one more is refused, so a target cannot wrap round to
    // a negative number.
    EXPECT_EQ(LevelReader::Target("2147483647"), 2147483647);
    EXPECT_EQ(LevelReader::Target("2147483648"), std::nullopt);
    EXPECT_EQ(LevelReader::Target("-1"), std::nullopt);
    EXPECT_EQ(LevelReader::Target(" "), std::nullopt);

    // Points are stricter than cop locations: they must be digits throughout, so "113" reads as
    // (1,1) but a blank is refused. One point alone is no route, since a route needs a start and
    // an end.
    EXPECT_EQ(LevelReader::SolutionPoints("113,14"), (std::optional<std::vector<BoardPosition>>{{{1, 1}, {1, 4}}}));
    EXPECT_EQ(LevelReader::SolutionPoints("11"), std::nullopt);
    EXPECT_EQ(LevelReader::SolutionPoints("11,14,"), std::nullopt);
    EXPECT_EQ(LevelReader::SolutionPoints("11, 14"), std::nullopt);
}

}  // namespace
}  // namespace Heistgrid
