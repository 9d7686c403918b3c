#include "combtrail/rules/level_verifier.h"

#include <algorithm>
#include <set>

#include "combtrail/rules/direction_names.h"
#include "platform/text/text_lines.h"

namespace Combtrail {
namespace {

std::string Key(const LevelReader::Level& l) {
    std::string k;
    for (auto t : l.tokens) k += static_cast<char>('a' + static_cast<int>(t));
    return k + "@" + std::to_string(l.start);
}

double Mean(const std::vector<LevelVerifier::LevelReport>& levels, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += levels[i].solved.DeadEndShare();
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

}  // namespace

void LevelVerifier::CheckTutorialLevel(const LevelReader::Level& level, std::vector<std::string>& problems) {
    const std::string where = "level 2 (tutorial): ";
    if (level.solution.size() < 2) {
        problems.push_back(where + "the solution needs at least two moves");
        return;
    }
    HexGrid grid = LevelSolver::Board(level, kRows, kCols);
    auto bee = LevelSolver::Play(grid, level.start, {level.solution[0]});
    if (!bee) return;  // the solution check reports it
    const std::vector<Directions> arrows = grid.Arrows(*bee);
    if (arrows != std::vector<Directions>{Directions::Right, Directions::BottomLeft})
        problems.push_back(where + "after the first move the arrows must be exactly Right and BottomLeft");
    if (level.solution[1] != Directions::BottomLeft) problems.push_back(where + "the solution's second move must be BottomLeft");
    HexGrid right = grid;
    auto afterRight = LevelSolver::Play(right, *bee, {Directions::Right});
    if (!afterRight) return;
    if (LevelSolver::Solve(right, *afterRight).wins != 0) problems.push_back(where + "Right must lead only to losing positions");
    const std::vector<Directions> left = right.Arrows(*afterRight);
    if (left.size() != 2) {
        problems.push_back(where + "after Right exactly two ways must remain, not " + std::to_string(left.size()));
        return;
    }
    for (Directions d : left) {
        HexGrid g = right;
        auto end = LevelSolver::Play(g, *afterRight, {d});
        if (end && LevelSolver::Solve(g, *end).wins != 0)
            problems.push_back(where + "after Right, " + std::string(DirectionNames::Name(d)) + " must lead to a dead end");
    }
}

LevelVerifier::Report LevelVerifier::Verify(std::string_view text) {
    Report report;
    auto& problems = report.problems;
    const int lines = engine::TextLines::Count(text);
    if (lines != kLevels) problems.push_back("the file has " + std::to_string(lines) + " level lines, the game has " + std::to_string(kLevels));
    std::set<std::string> seen;
    std::vector<LevelReader::Level> read;
    for (int n = 1; n <= std::min(lines, kLevels); ++n) {
        const std::string where = "level " + std::to_string(n) + ": ";
        LevelReader::Result r = LevelReader::Read(text, n, kRows, kCols);
        if (!r.ok()) {
            problems.push_back(r.error);
            continue;
        }
        const LevelReader::Level& level = r.level;
        const bool allTokens = std::none_of(level.tokens.begin(), level.tokens.end(), [](LevelReader::Token t) {
            return t == LevelReader::Token::Unset || t == LevelReader::Token::Other;
        });
        if (!allTokens) problems.push_back(where + "every tile needs a token (\"-\", \"0\" or \"1\"): " +
                                           std::to_string(kRows) + " rows of " + std::to_string(kCols));
        if (level.tokens[static_cast<std::size_t>(level.start)] != LevelReader::Token::Open)
            problems.push_back(where + "the bee must start on an open box");
        if (!seen.insert(Key(level)).second) problems.push_back(where + "is the same as an earlier level");

        LevelReport lr;
        lr.level = n;
        HexGrid grid = LevelSolver::Board(level, kRows, kCols);
        lr.openBoxes = grid.OpenCount();
        lr.moves = static_cast<int>(level.solution.size());
        lr.solved = LevelSolver::Solve(grid, level.start);
        HexGrid played = grid;
        auto bee = LevelSolver::Play(played, level.start, level.solution);
        if (!bee)
            problems.push_back(where + "a move of the solution enters no box");
        else if (!LevelSolver::Won(played, *bee))
            problems.push_back(where + "the solution does not win");
        if (!lr.solved.Solvable()) problems.push_back(where + "cannot be won");
        if (n == 1 && (lr.moves < 2 || lr.moves > 3)) problems.push_back(where + "the first level takes two or three moves");
        if (n == 2) CheckTutorialLevel(level, problems);
        report.levels.push_back(lr);
        read.push_back(level);
    }
    const auto& ls = report.levels;
    for (std::size_t i = 1; i < ls.size(); ++i)
        if (ls[i].openBoxes < ls[i - 1].openBoxes)
            problems.push_back("level " + std::to_string(ls[i].level) + ": fewer open boxes than level " + std::to_string(ls[i - 1].level));
    if (ls.size() == static_cast<std::size_t>(kLevels) && !(Mean(ls, kLevels - 5, kLevels) > Mean(ls, 0, 5)))
        problems.push_back("the last five levels must have a larger share of dead-end plays than the first five");
    return report;
}

}  // namespace Combtrail
