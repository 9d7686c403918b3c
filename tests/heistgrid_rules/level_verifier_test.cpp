/*
 * Runs the verifier over the game's own content files, then over damaged copies, to show both that
 * the shipped levels pass and that each kind of damage is caught. The fixture reads board,
 * tutorial hand and levels afresh for each test; the tests change one line in memory and look for
 * a problem at the expected place. Problems are matched by source, line and part of the message,
 * since one change may cause several. The last test needs no files and uses a small board with
 * default rules.
 */
#include "heistgrid/rules/level_verifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "heistgrid/rules/level_reader.h"

namespace Heistgrid {
namespace {

std::string ReadContent(const std::string& name) {
    // Binary mode keeps the bytes as stored, carriage returns included. A file that cannot be
    // opened gives an empty string, not an error, so callers have to notice that themselves.
    std::ifstream in(std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/heistgrid/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline and yields no extra empty line after the last one. JoinLines ends
    // each line with a newline again, so line numbers survive the round trip.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::string Describe(const LevelVerifier::Report& report) {
    std::string out;
    for (const auto& p : report.problems) {
        out += (p.where == LevelVerifier::Problem::Where::Hand ? "hand:" : "levels:") + std::to_string(p.line) + ": " +
               p.text + "\n";
    }
    return out;
}

bool Has(const LevelVerifier::Report& report, LevelVerifier::Problem::Where where, int line, const std::string& text) {
    for (const auto& p : report.problems) {
        // Other problems in the report are ignored. Asking for the exact line keeps a similar
        // message about another level from passing the test.
        if (p.where == where && p.line == line && p.text.find(text) != std::string::npos) return true;
    }
    return false;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::optional<BoardShape> b = BoardShape::Parse(ReadContent("board.txt"), error);
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // default board or hand table.
        ASSERT_TRUE(b) << "board.txt: " << error;
        board = *b;
        const std::optional<TutorialHandTable> h = TutorialHandTable::Parse(ReadContent("tutorial_hand.txt"), error);
        ASSERT_TRUE(h) << "tutorial_hand.txt: " << error;
        hand = *h;
        levels = ReadContent("levels.txt");
    }

    BoardShape board;
    TutorialHandTable hand;
    std::string levels;
};

TEST_F(ShippedLevelsTest, KeepEveryRule) {
    // Catches a missing levels file, which ReadContent returns as empty text.
    ASSERT_FALSE(levels.empty());
    const LevelVerifier::Report report =
        LevelVerifier::Verify(levels, board, &hand, LevelVerifier::Rules::Shipped(), true);
    EXPECT_TRUE(report.Ok()) << Describe(report);
    // Must come before the back() call below, which needs a list that is not empty.
    ASSERT_EQ(report.levels.size(), 92u);
    // The hard end of the game is really harder than its start.
    EXPECT_GE(report.levels.back().steps, 12);
    int needCops = 0;
    for (const auto& s : report.levels) needCops += s.needsCops ? 1 : 0;
    EXPECT_GE(needCops, 80);
}

TEST_F(ShippedLevelsTest, BoardHasTheTutorialTiles) {
    EXPECT_TRUE(board.HasTile(1, 1));
    EXPECT_TRUE(board.HasTile(3, 3));
}

TEST_F(ShippedLevelsTest, FindsBrokenLevels) {
    using Where = LevelVerifier::Problem::Where;
    const std::vector<std::string> shipped = SplitLines(levels);
    ASSERT_EQ(shipped.size(), 92u);
    // Rebuilds a line with one field replaced. Fields are counted from 0 here but from 1 in the
    // messages, so index 4 is "field 5". The views point into the lambda's own copy of the line
    // and are copied into the result before it goes away.
    auto withField = [](std::string line, int field, const std::string& value) {
        std::array<std::string_view, LevelReader::kFieldCount> f;
        LevelReader::Fields(line, f);
        std::string out;
        for (int i = 0; i < LevelReader::kFieldCount; ++i) {
            out += (i ? "+" : "") + (i == field ? value : std::string(f[static_cast<std::size_t>(i)]));
        }
        return out;
    };
    auto field = [](const std::string& line, int field) {
        std::array<std::string_view, LevelReader::kFieldCount> f;
        LevelReader::Fields(line, f);
        // Returns a copy, because the view refers to a line that the change may be about to
        // overwrite.
        return std::string(f[static_cast<std::size_t>(field)]);
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
        int line;
        const char* problem;
    };
    const Case cases[] = {
        {"target off by one",
         [&](auto& l) { l[39] = withField(l[39], 4, std::to_string(std::stoi(field(l[39], 4)) + 1)); }, 40,
         "field 5 says"},
        {"route cut short", [&](auto& l) {
             std::string route = field(l[49], 3);
             // Drops the last comma and what follows: "11,31,35" becomes "11,31", which no longer
             // ends on the coin.
             l[49] = withField(l[49], 3, route.substr(0, route.rfind(',')));
         }, 50, "field 4 ends on"},
        {"route from elsewhere", [&](auto& l) { l[49] = withField(l[49], 3, field(l[50], 3)); }, 50, "field 4"},
        {"same line twice", [&](auto& l) { l[10] = l[9]; }, 11, "same line as line 10"},
        {"same set-up twice", [&](auto& l) { l[10] = l[9] + " "; }, 11, "same set-up as line 10"},
        {"difficulty falls", [&](auto& l) { std::swap(l[3], l[29]); }, 5, "difficulty falls within easy"},
        {"too hard for easy", [&](auto& l) { l[29] = l[91]; }, 30, "easy levels need 1 to 5"},
        {"too many cops for easy", [&](auto& l) { l[29] = l[91]; }, 30, "5 cops; easy levels have 1 to 3"},
        {"thief on the coin", [&](auto& l) { l[39] = withField(l[39], 1, field(l[39], 0)); }, 40,
         "the thief starts on the coin"},
        {"two cops on one tile",
         [&](auto& l) { l[39] = withField(l[39], 2, field(l[39], 2) + "," + field(l[39], 2).substr(0, 2)); }, 40,
         "two pieces start on"},
        {"a broken field", [&](auto& l) { l[39] = withField(l[39], 0, "9"); }, 40,
         "level 40: field 1 (coin): location \"9\" is too short"},
        {"a level missing", [&](auto& l) { l.pop_back(); }, 92, "only 91 levels, 92 expected"},
        {"a level too many", [&](auto& l) { l.push_back(l[91] + "0"); }, 93, "93 levels, 92 expected"},
        {"tutorial level 1 longer", [&](auto& l) { std::swap(l[0], l[3]); }, 1, "solved in 1 step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so changes do not pile up.
        std::vector<std::string> lines = shipped;
        c.change(lines);
        const LevelVerifier::Report report =
            LevelVerifier::Verify(JoinLines(lines), board, nullptr, LevelVerifier::Rules::Shipped());
        EXPECT_TRUE(Has(report, Where::Levels, c.line, c.problem)) << Describe(report);
    }
}

TEST_F(ShippedLevelsTest, FindsAHandThatDoesNotFit) {
    using Where = LevelVerifier::Problem::Where;
    const std::string text = ReadContent("tutorial_hand.txt");
    auto verifyWith = [&](int step, const std::string& gesture) {
        std::vector<std::string> lines = SplitLines(text);
        // The table remembers the line each step came from, counted from 1. Putting the gesture
        // back on that line keeps the expected line number valid.
        lines[static_cast<std::size_t>(hand.Step(step).line - 1)] = gesture;
        std::string error;
        const auto changed = TutorialHandTable::Parse(JoinLines(lines), error);
        EXPECT_TRUE(changed) << error;
        // The changed text must still parse, so that the verifier and not the parser finds the
        // fault. If it does not, the empty report makes the caller's check fail as well.
        return changed ? LevelVerifier::Verify(levels, board, &*changed, LevelVerifier::Rules::Shipped())
                       : LevelVerifier::Report{};
    };
    // Steps 1 and 2 have one right swipe each: every other direction must be caught.
    for (int step : {1, 2}) {
        const TutorialHandTable::Gesture& g = hand.Step(step);
        for (Directions d : kSwipeDirections) {
            // The shipped direction is the one that fits, so it is left out; the start square
            // stays the same for the others.
            if (d == g.direction) continue;
            const std::string gesture = std::to_string(step) + " " + std::to_string(g.at[0]) + " " +
                                        std::to_string(g.at[1]) + " " +
                                        std::string(DirectionName(d));
            const LevelVerifier::Report report = verifyWith(step, gesture);
            EXPECT_TRUE(Has(report, Where::Hand, g.line, "step " + std::to_string(step) + ":"))
                << gesture << "\n" << Describe(report);
        }
    }
    struct Case {
        int step;
        const char* gesture;
        const char* problem;
    };
    const Case cases[] = {
        // The thief's slide from the corner is optimal too, but step 4 is about the cop.
        {4, "4 1 1 down", "step 4: the swipe must run the cop on (3,3) off the board"},
        {5, "5 8 6 up", "step 5: no character stands on (8,6) in level 3 at this step"},
    };
    for (const Case& c : cases) {
        const LevelVerifier::Report report = verifyWith(c.step, c.gesture);
        EXPECT_TRUE(Has(report, Where::Hand, hand.Step(c.step).line, c.problem)) << c.gesture << "\n" << Describe(report);
    }
}

TEST(LevelVerifierTest, FindsUnfairLevelsOnAnyBoard) {
    std::string error;
    const BoardShape board = *BoardShape::Parse("######\n######\n######\n######", error);
    LevelVerifier::Rules rules;  // no count, no bands, no tutorial
    struct Case {
        const char* line;
        const char* problem;
    };
    // The first line's route stops on (3,2), which costs a fourth step, against three at best. The
    // third goes (1,1), (1,5), (3,5): both legs are straight, so it passes the row-or-column test
    // and fails because the thief cannot rest there. The coin on (1,6) sits in a corner, where a
    // slide right or up leaves the board.
    const Case cases[] = {
        {"35+11+33,41,36+11,31,32,35+3", "field 4 is the thief's route of a 4-step solution at best, not of an optimal one (3)"},
        {"35+11+33,41,36+11,21,35+3", "field 4: (2,1) to (3,5) is not a slide along a row or a column"},
        {"35+11+33,41,36+11,15,35+3", "field 4 is not the thief's route of any solution"},
        {"16+11+13+11,16+1", "the level cannot be solved"},
        {"35+11+33,35+11,31,35+3", "a cop starts on the coin (3,5)"},
    };
    for (const Case& c : cases) {
        const LevelVerifier::Report report = LevelVerifier::Verify(c.line, board, nullptr, rules);
        EXPECT_TRUE(Has(report, LevelVerifier::Problem::Where::Levels, 1, c.problem)) << c.line << "\n" << Describe(report);
    }
    // The same pieces as the first case with the three-step route must give no problem, which
    // shows that the route alone caused those faults.
    EXPECT_TRUE(LevelVerifier::Verify("35+11+33,41,36+11,31,35+3\n", board, nullptr, rules).Ok());
}

}  // namespace
}  // namespace Heistgrid
