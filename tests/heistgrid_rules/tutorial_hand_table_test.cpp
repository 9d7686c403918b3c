/*
 * Feeds short texts to TutorialHandTable::Parse and checks both outcomes: a table whose steps are
 * looked up by number, or an error string that names the faulty line. One test sends a single
 * valid text through the lookups, the other a list of texts that each break one rule.
 */
#include "heistgrid/rules/tutorial_hand_table.h"

#include <gtest/gtest.h>

namespace Heistgrid {
namespace {

TEST(TutorialHandTableTest, ReadsStepsInAnyOrder) {
    std::string error;
    const auto table = TutorialHandTable::Parse(
        "# step row col direction\r\n5 1 1 down\r\n1\t7 3\tup\n\n2 6 3 up\n3 3 3 right\n4 3 3 left", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Step(1).at, (BoardPosition{7, 3}));
    EXPECT_EQ(table->Step(1).direction, Directions::up);
    EXPECT_EQ(table->Step(1).line, 3);
    EXPECT_EQ(table->Step(5).at, (BoardPosition{1, 1}));
    EXPECT_EQ(table->Step(5).direction, Directions::down);
    EXPECT_EQ(table->Step(4).direction, Directions::left);
    // Asking for a step outside 1 to 5 gives an entry whose step is 0.
    EXPECT_EQ(table->Step(9).step, 0);
    EXPECT_EQ(TutorialHandTable::LevelOfStep(1), 1);
    EXPECT_EQ(TutorialHandTable::LevelOfStep(3), 2);
    EXPECT_EQ(TutorialHandTable::LevelOfStep(4), 3);
}

TEST(TutorialHandTableTest, FaultsNameTheLine) {
    const std::string rest = "2 6 3 up\n3 3 3 right\n4 3 3 left\n5 1 1 down\n";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"1 7 3\n" + rest, "line 1: expected STEP ROW COL DIRECTION, found 3 words"},
        {"# c\n1 7 3 up now\n" + rest, "line 2: expected STEP ROW COL DIRECTION, found 5 words"},
        {"6 7 3 up\n" + rest, "line 1: step \"6\" is not a number from 1 to 5"},
        {"x 7 3 up\n" + rest, "line 1: step \"x\" is not a number from 1 to 5"},
        {"1 0 3 up\n" + rest, "line 1: position \"0\" \"3\" is not a row and a column from 1 to 9"},
        {"1 7 33 up\n" + rest, "line 1: position \"7\" \"33\" is not a row and a column from 1 to 9"},
        {"1 7 3 north\n" + rest, "line 1: direction \"north\" is not one of left, up, right, down"},
        {"1 7 3 up\n" + rest + "2 6 3 up\n", "line 6: step 2 is already given on line 2"},
        {rest, "step 1 is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TutorialHandTable::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace Heistgrid
