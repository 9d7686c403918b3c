/*
 * Runs the level verifier over the shipped combtrail levels, then over copies of that text with a
 * defect put in, and checks the problems it reports. The text is split into lines so that a case
 * can change single levels by index, and joined again before it is verified. The tutorial test
 * does not go through the verifier's report: it replays level 2 move by move with the reader and
 * the solver.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "combtrail/rules/direction_names.h"
#include "combtrail/rules/level_verifier.h"

using namespace Combtrail;

namespace {
// A file that cannot be opened gives an empty string and no error, so callers check the text or
// its line count first.
std::string Shipped() {
    std::ifstream in(std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/combtrail/levels.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end adds no empty last entry: "a\nb\n" gives two lines. The count of 15 below
// relies on this.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}
}  // namespace

TEST(CombtrailVerifier, TheShippedLevelsPass) {
    const std::string text = Shipped();
    // Stops here when the file was not found, before the verifier reports on empty text.
    ASSERT_FALSE(text.empty());
    LevelVerifier::Report report = LevelVerifier::Verify(text);
    for (const auto& p : report.problems) ADD_FAILURE() << p;
    // Must be an ASSERT: front() and back() below are undefined on an empty list.
    ASSERT_EQ(report.levels.size(), 15u);
    EXPECT_LT(report.levels.front().openBoxes, report.levels.back().openBoxes);
    EXPECT_LT(report.levels.front().solved.DeadEndShare(), report.levels.back().solved.DeadEndShare());
}

TEST(CombtrailVerifier, TheTutorialLevelFitsItsTexts) {
    const auto r = LevelReader::Read(Shipped(), 2, LevelVerifier::kRows, LevelVerifier::kCols);
    ASSERT_TRUE(r.ok()) << r.error;
    HexGrid grid = LevelSolver::Board(r.level, LevelVerifier::kRows, LevelVerifier::kCols);
    EXPECT_EQ(grid.Arrows(r.level.start), std::vector<Directions>{r.level.solution[0]}) << "one way at the start";
    auto bee = LevelSolver::Play(grid, r.level.start, {r.level.solution[0]});
    ASSERT_TRUE(bee.has_value());
    EXPECT_EQ(grid.Arrows(*bee), (std::vector<Directions>{Directions::Right, Directions::BottomLeft}));
    EXPECT_EQ(r.level.solution[1], Directions::BottomLeft);
    // The wrong way is tried on its own copy of the board, and the solver then starts from that
    // copy as the move left it.
    HexGrid right = grid;
    auto afterRight = LevelSolver::Play(right, *bee, {Directions::Right});
    ASSERT_TRUE(afterRight.has_value());
    // Going Right cannot win any more, yet two arrows still show, so the mistake does not end the
    // level at once.
    EXPECT_EQ(LevelSolver::Solve(right, *afterRight).wins, 0u);
    EXPECT_EQ(right.Arrows(*afterRight).size(), 2u);
}

TEST(CombtrailVerifier, ReportsBrokenSets) {
    std::vector<std::string> lines = SplitLines(Shipped());
    // Guards the fixed indexes in the cases, which go up to l[14].
    ASSERT_EQ(lines.size(), 15u);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> spoil;
        const char* problem;
    };
    // An earlier level 2: six arrows at the start, and after a first move Left the warning lights
    // BottomLeft, which is not there.
    const std::string earlierLevel2 =
        "Level 2#::#boxes 7#::#-,-,-,-,-,-,-,-#:#-,-,-,-,-,0,-,-#:#-,-,-,-,0,0,1,-#:#-,-,1,0,0,0,1,-#:#-,-,-,1,0,0,1,-"
        "#::#Start#:#29#::#Solution#:#TopLeft,BottomLeft,BottomRight,Right,TopRight,TopLeft,TopRight";
    // Indexes count from 0 and messages from 1, so a change to l[6] is reported as level 7.
    // Cutting at the last comma drops the final move of a solution. In the bad token case, find()
    // + 4 steps over the four characters of "#::#" and lands on the first tile's "-", which
    // becomes "x".
    const Case cases[] = {
        {"a level too few", [](auto& l) { l.pop_back(); }, "the file has 14 level lines"},
        {"a copy", [](auto& l) { l[6] = l[5]; }, "level 7: is the same as an earlier level"},
        {"a wrong solution",
         [](auto& l) { l[4] = l[4].substr(0, l[4].rfind(',')); },
         "level 5: the solution does not win"},
        {"a bad token", [](auto& l) { l[3].replace(l[3].find("#::#-") + 4, 1, "x"); }, "level 4: every tile needs a token"},
        {"level 2 swapped with level 3", [](auto& l) { std::swap(l[1], l[2]); }, "level 2 (tutorial):"},
        {"a level 2 with its choice at the start", [&](auto& l) { l[1] = earlierLevel2; },
         "level 2 (tutorial): the start must show one arrow, the solution's first move, not 6"},
        {"a level 2 whose lit arrow is not shown", [&](auto& l) { l[1] = earlierLevel2; },
         "level 2 (tutorial): step 2 lights BottomLeft, which is not among the arrows shown after Left"},
        // Level 1 with a second way from the start, after which its second lit arrow is missing.
        {"a level 1 whose lit arrow is not shown",
         [](auto& l) {
             l[0] = "Level 1#::#x#::#-,-,-,-,-,-,-,-#:#-,0,-,-,-,-,-,-#:#-,-,0,0,0,-,-,-#:#-,-,-,-,0,-,-,-#:#-,-,-,-,-,-,-,-"
                    "#::#Start#:#20#::#Solution#:#Left,TopLeft";
         },
         "level 1 (tutorial): step 2 lights TopLeft, which is not among the arrows shown after Right"},
        {"falling difficulty", [](auto& l) { std::swap(l[13], l[14]); }, "level 15: fewer open boxes than level 14"},
        {"an unreadable start", [](auto& l) { l[8] = "L#::#x#::#0,0#::#Start#:#x#::#Solution#:#Right"; }, "level 9: field 4 (start)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its lines in place, so it gets a fresh copy and defects do not add up.
        std::vector<std::string> copy = lines;
        c.spoil(copy);
        LevelVerifier::Report report = LevelVerifier::Verify(Join(copy));
        EXPECT_FALSE(report.ok());
        bool found = false;
        // One defect may cause several reports, so the expected words may stand in any of them, as
        // part of a longer message.
        for (const auto& p : report.problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << "no problem reads \"" << c.problem << "\"; got " << (report.problems.empty() ? "none" : report.problems[0]);
    }
}
