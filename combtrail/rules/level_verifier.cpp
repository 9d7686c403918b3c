/*
 * Reads the levels one by one, replays each written solution, solves each board exhaustively and
 * collects faults as lines of text, going on to the next level after a fault. Verify drives the
 * other checks and fills the report. A level that cannot be read is reported but gets no entry in
 * the report's levels, so the comparisons at the end see only those that were read. The tutorial
 * checks try moves on copies of a board, because playing a move changes the grid it is given.
 */
#include "combtrail/rules/level_verifier.h"

#include <algorithm>
#include <set>

#include "combtrail/rules/direction_names.h"
#include "platform/text/text_lines.h"

namespace Combtrail {
namespace {

// Each token becomes a letter, from 'a' for Unset to 'e' for Other, followed by the start: an open
// box, a gap and an inactive tile with the bee on index 0 give "cbd@0". The solution is left out,
// so the same board with another solution still counts as a repeat.
std::string Key(const LevelReader::Level& l) {
    std::string k;
    for (auto t : l.tokens) k += static_cast<char>('a' + static_cast<int>(t));
    return k + "@" + std::to_string(l.start);
}

// Averages the dead-end share over the levels from `from` up to but not including `to`; an empty
// range gives 0 without dividing.
double Mean(const std::vector<LevelVerifier::LevelReport>& levels, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += levels[i].solved.DeadEndShare();
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

}  // namespace

void LevelVerifier::CheckTutorialHighlights(const LevelReader::Level& level, int levelNo, std::vector<std::string>& problems) {
    // Both solution moves are indexed below, so a shorter solution has to leave here.
    if ((levelNo != 1 && levelNo != 2) || level.solution.size() < 2) return;
    const std::string where = "level " + std::to_string(levelNo) + " (tutorial): ";
    const HexGrid board = LevelSolver::Board(level, kRows, kCols);
    // `step` lights the solution's move `lit` with the bee on `bee`; a level that is over has no
    // arrows, and then no tutorial either. Each step is reported once, with the first play found.
    std::set<int> reported;
    auto check = [&](const HexGrid& grid, int bee, int step, Directions lit, const std::string& after) {
        const std::vector<Directions> shown = grid.Arrows(bee);
        // The insert must come last: run earlier, it would mark a step as reported while its arrow
        // is still shown, and a later play that lacks the arrow would go unreported.
        if (shown.empty() || std::find(shown.begin(), shown.end(), lit) != shown.end() || !reported.insert(step).second) return;
        problems.push_back(where + "step " + std::to_string(step) + " lights " + std::string(DirectionNames::Name(lit)) +
                           ", which is not among the arrows shown " + after);
    };
    if (levelNo == 1) check(board, level.start, 1, level.solution[0], "at the start");
    for (Directions first : board.Arrows(level.start)) {
        // Each first move needs its own copy, as Play marks the boxes it enters.
        HexGrid grid = board;
        auto bee = LevelSolver::Play(grid, level.start, {first});
        if (!bee) continue;
        const std::string afterFirst = "after " + std::string(DirectionNames::Name(first));
        // The lit arrow is the solution's second move even when this play began with a different
        // first move.
        check(grid, *bee, 2, level.solution[1], afterFirst);
        if (levelNo != 2) continue;
        for (Directions second : grid.Arrows(*bee)) {
            if (second == Directions::Right || second == Directions::BottomLeft) continue;
            HexGrid after = grid;
            if (auto end = LevelSolver::Play(after, *bee, {second}))
                check(after, *end, 2, level.solution[1], afterFirst + ", " + std::string(DirectionNames::Name(second)));
        }
    }
}

void LevelVerifier::CheckTutorialLevel(const LevelReader::Level& level, std::vector<std::string>& problems) {
    const std::string where = "level 2 (tutorial): ";
    // Leaving here keeps solution[0] and solution[1] in range for the rest of the method.
    if (level.solution.size() < 2) {
        problems.push_back(where + "the solution needs at least two moves");
        return;
    }
    HexGrid grid = LevelSolver::Board(level, kRows, kCols);
    // Nothing is said at the start: the only arrow there is the first move, and the choice follows.
    if (grid.Arrows(level.start) != std::vector<Directions>{level.solution[0]})
        problems.push_back(where + "the start must show one arrow, the solution's first move, not " +
                           std::to_string(grid.Arrows(level.start).size()));
    CheckTutorialHighlights(level, 2, problems);
    // From here on `grid` holds the position after the first move, and `right` is copied from it.
    auto bee = LevelSolver::Play(grid, level.start, {level.solution[0]});
    if (!bee) return;  // the solution check reports it
    const std::vector<Directions> arrows = grid.Arrows(*bee);
    // Vectors compare element by element, so this relies on Arrows listing Right before
    // BottomLeft.
    if (arrows != std::vector<Directions>{Directions::Right, Directions::BottomLeft})
        problems.push_back(where + "after the first move the arrows must be exactly Right and BottomLeft");
    if (level.solution[1] != Directions::BottomLeft) problems.push_back(where + "the solution's second move must be BottomLeft");
    HexGrid right = grid;
    auto afterRight = LevelSolver::Play(right, *bee, {Directions::Right});
    if (!afterRight) return;
    // Solve counts plays to their end, so a single win anywhere below Right is enough to fail
    // this.
    if (LevelSolver::Solve(right, *afterRight).wins != 0) problems.push_back(where + "Right must lead only to losing positions");
    const std::vector<Directions> left = right.Arrows(*afterRight);
    if (left.size() != 2) {
        problems.push_back(where + "after Right exactly two ways must remain, not " + std::to_string(left.size()));
        return;
    }
    for (Directions d : left) {
        // Both ways start from the same position after Right, so the first trial must not mark
        // boxes for the second.
        HexGrid g = right;
        auto end = LevelSolver::Play(g, *afterRight, {d});
        if (end && LevelSolver::Solve(g, *end).wins != 0)
            problems.push_back(where + "after Right, " + std::string(DirectionNames::Name(d)) + " must lead to a dead end");
    }
}

LevelVerifier::SolutionCheck LevelVerifier::CheckSolution(const LevelReader::Level& level, int rows, int cols) {
    HexGrid grid = LevelSolver::Board(level, rows, cols);
    int bee = level.start;
    bool skipped = false;
    for (Directions d : level.solution) {
        // Moves go in one per call because Play gives up at the first move that enters nothing.
        // Here such a move leaves the bee and the grid as they were, and the next one is tried.
        if (auto next = LevelSolver::Play(grid, bee, {d}))
            bee = *next;
        else
            skipped = true;
    }
    SolutionCheck check;
    check.wins = LevelSolver::Won(grid, bee);
    // A skipped move is reported even if the remaining moves win; `wins` is then true beside a
    // problem.
    if (skipped)
        check.problem = "a move of the solution enters no box";
    else if (!check.wins)
        check.problem = "the solution does not win";
    return check;
}

LevelVerifier::Report LevelVerifier::Verify(std::string_view text) {
    Report report;
    auto& problems = report.problems;
    const int lines = engine::TextLines::Count(text);
    if (lines != kLevels) problems.push_back("the file has " + std::to_string(lines) + " level lines, the game has " + std::to_string(kLevels));
    std::set<std::string> seen;
    std::vector<LevelReader::Level> read;
    // With 17 lines only levels 1 to 15 are read, with 12 lines only 1 to 12.
    for (int n = 1; n <= std::min(lines, kLevels); ++n) {
        const std::string where = "level " + std::to_string(n) + ": ";
        LevelReader::Result r = LevelReader::Read(text, n, kRows, kCols);
        if (!r.ok()) {
            problems.push_back(r.error);
            continue;
        }
        const LevelReader::Level& level = r.level;
        // A grid with too few tokens passes the reader with its tail left Unset, so it is caught
        // here.
        const bool allTokens = std::none_of(level.tokens.begin(), level.tokens.end(), [](LevelReader::Token t) {
            return t == LevelReader::Token::Unset || t == LevelReader::Token::Other;
        });
        if (!allTokens) problems.push_back(where + "every tile needs a token (\"-\", \"0\" or \"1\"): " +
                                           std::to_string(kRows) + " rows of " + std::to_string(kCols));
        // A read without a fault guarantees a start inside the token list. The token has to be
        // asked, because on the board the start is marked visited whatever it was.
        if (level.tokens[static_cast<std::size_t>(level.start)] != LevelReader::Token::Open)
            problems.push_back(where + "the bee must start on an open box");
        if (!seen.insert(Key(level)).second) problems.push_back(where + "is the same as an earlier level");

        LevelReport lr;
        lr.level = n;
        HexGrid grid = LevelSolver::Board(level, kRows, kCols);
        // The start box is already visited and so not counted: 12 open tokens with the bee on one
        // of them give 11.
        lr.openBoxes = grid.OpenCount();
        lr.moves = static_cast<int>(level.solution.size());
        // The 5 by 8 grid has 40 tiles, within the solver's limit of 58, so zero wins here means a
        // lost level and not a refused grid.
        lr.solved = LevelSolver::Solve(grid, level.start);
        if (const SolutionCheck check = CheckSolution(level, kRows, kCols); !check.problem.empty()) problems.push_back(where + check.problem);
        if (!lr.solved.Solvable()) problems.push_back(where + "cannot be won");
        if (n == 1 && (lr.moves < 2 || lr.moves > 3)) problems.push_back(where + "the first level takes two or three moves");
        if (n == 1) CheckTutorialHighlights(level, 1, problems);
        if (n == 2) CheckTutorialLevel(level, problems);
        report.levels.push_back(lr);
        read.push_back(level);
    }
    const auto& ls = report.levels;
    // Neighbours in this list need not be neighbours in the file: if level 3 could not be read,
    // level 4 is measured against level 2. Equal counts pass.
    for (std::size_t i = 1; i < ls.size(); ++i)
        if (ls[i].openBoxes < ls[i - 1].openBoxes)
            problems.push_back("level " + std::to_string(ls[i].level) + ": fewer open boxes than level " + std::to_string(ls[i - 1].level));
    // Needs all 15 levels, so that indices 10 to 14 are levels 11 to 15 and 0 to 4 are levels 1 to
    // 5. Equal averages are a problem too.
    if (ls.size() == static_cast<std::size_t>(kLevels) && !(Mean(ls, kLevels - 5, kLevels) > Mean(ls, 0, 5)))
        problems.push_back("the last five levels must have a larger share of dead-end plays than the first five");
    return report;
}

}  // namespace Combtrail
