/*
 * Grows levels by playing them: each candidate begins as a random play on an empty grid, is
 * centred, and is then solved exhaustively to learn how many of its plays dead-end. Set builds a
 * series from level 1 up, and Remake replaces one level of a finished series; both take bounds
 * from the neighbouring levels and hand them to Level, which draws candidates until one fits. All
 * draws come from the one generator rng_, so a level depends on the seed and on the draws made
 * before it.
 */
#include "tools/combtrail_levels/level_generator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "combtrail/rules/direction_names.h"
#include "combtrail/rules/level_verifier.h"

namespace Combtrail {
namespace {
// A tile while a candidate grows: kFree may still be flown into, kBox belongs to the level, and
// kBlocked must stay without a box because a flight stopped in front of it.
enum Cell { kFree, kBox, kBlocked };
}

// Measures the rectangle around the tiles that are not NoBox, inactive ones included, and shifts
// it by half the difference between the margins on its two sides.
void LevelGenerator::Centre(LevelReader::Level& level) const {
    int top = rows_, bottom = -1, left = cols_, right = -1;
    for (int i = 0; i < rows_ * cols_; ++i) {
        if (level.tokens[static_cast<std::size_t>(i)] == LevelReader::Token::NoBox) continue;
        top = std::min(top, i / cols_);
        bottom = std::max(bottom, i / cols_);
        left = std::min(left, i % cols_);
        right = std::max(right, i % cols_);
    }
    // With no tile to measure, the four limits still hold their starting values and would give a
    // meaningless shift.
    if (bottom < 0) return;
    // Rows move by an even number only: an odd row must stay odd for the neighbours to stay the same.
    int down = (rows_ - 1 - bottom - top) / 2;
    // An odd shift loses one row towards zero: with 9 rows and tiles in rows 0 and 1, (8 - 1 - 0)
    // / 2 gives 3, which becomes 2, and likewise -3 becomes -2.
    down -= down % 2;
    const int across = (cols_ - 1 - right - left) / 2;
    std::vector<LevelReader::Token> moved(level.tokens.size(), LevelReader::Token::NoBox);
    for (int i = 0; i < rows_ * cols_; ++i) {
        const int r = i / cols_ + down, c = i % cols_ + across;
        // The shift keeps the measured rectangle on the grid, so only NoBox tiles can fall outside
        // here.
        if (r >= 0 && r < rows_ && c >= 0 && c < cols_) moved[static_cast<std::size_t>(r * cols_ + c)] = level.tokens[static_cast<std::size_t>(i)];
    }
    level.tokens = std::move(moved);
    // The start is an index into the tiles, so it must take the same shift, or the play would
    // begin on another tile.
    level.start = (level.start / cols_ + down) * cols_ + level.start % cols_ + across;
}

std::optional<LevelGenerator::Made> LevelGenerator::Candidate(int openBoxes, std::optional<Directions> secondMove) {
    const int size = rows_ * cols_;
    std::vector<Cell> cells(static_cast<std::size_t>(size), kFree);
    auto at = [&](int i) -> Cell& { return cells[static_cast<std::size_t>(i)]; };
    auto index = [&](int r, int c) { return r < 0 || r >= rows_ || c < 0 || c >= cols_ ? -1 : r * cols_ + c; };

    Made m;
    const int start = std::uniform_int_distribution<int>(0, size - 1)(rng_);
    at(start) = kBox;
    m.level.start = start;
    int bee = start;
    int boxes = 1;  // the start box counts as a box of the board; open boxes are the others
    // A flight never takes more boxes than are still wanted, so the loop ends on exactly
    // openBoxes.
    while (boxes - 1 < openBoxes) {
        std::vector<Directions> order(kAllDirections.begin(), kAllDirections.end());
        std::shuffle(order.begin(), order.end(), rng_);
        // This leaves a single direction to try; if it is blocked, the whole candidate is given up
        // below.
        if (m.level.solution.size() == 1 && secondMove) order = {*secondMove};
        bool moved = false;
        for (Directions d : order) {
            // The run of free tiles straight on.
            std::vector<int> run;
            int r = bee / cols_, c = bee % cols_;
            while (true) {
                auto [nr, nc] = HexGrid::Step(r, c, d);
                const int n = index(nr, nc);
                if (n < 0 || at(n) != kFree) break;
                run.push_back(n);
                r = nr;
                c = nc;
            }
            // The edge, a box or a blocked tile right next to the bee leaves no fresh tile to fly
            // to, so the next direction is tried.
            if (run.empty()) continue;
            const int room = openBoxes - (boxes - 1);
            // With 6 open boxes wanted and 4 placed, room is 2, so a run of 5 free tiles is still
            // cut to a flight of 1 or 2.
            const int most = std::min<int>(static_cast<int>(run.size()), std::min(room, 4));
            const int length = std::uniform_int_distribution<int>(1, most)(rng_);
            for (int i = 0; i < length; ++i) at(run[static_cast<std::size_t>(i)]) = kBox;
            // The flight must stop here: the tile after it never becomes a box.
            if (length < static_cast<int>(run.size())) at(run[static_cast<std::size_t>(length)]) = kBlocked;
            boxes += length;
            bee = run[static_cast<std::size_t>(length - 1)];
            m.level.solution.push_back(d);
            moved = true;
            break;
        }
        if (!moved) return std::nullopt;
    }

    // Tiles without a box: some shown as inactive tiles near the boxes, the rest absent.
    m.level.tokens.assign(static_cast<std::size_t>(size), LevelReader::Token::NoBox);
    std::bernoulli_distribution inactive(0.35);
    for (int i = 0; i < size; ++i) {
        if (at(i) == kBox) {
            m.level.tokens[static_cast<std::size_t>(i)] = LevelReader::Token::Open;
            continue;
        }
        bool nearBox = false;
        for (Directions d : kAllDirections) {
            auto [nr, nc] = HexGrid::Step(i / cols_, i % cols_, d);
            const int n = index(nr, nc);
            nearBox = nearBox || (n >= 0 && at(n) == kBox);
        }
        if (nearBox && inactive(rng_)) m.level.tokens[static_cast<std::size_t>(i)] = LevelReader::Token::Inactive;
    }
    // Centring comes before the solver's board is built, so the solver's figures and solution
    // belong to the level as it is handed out.
    Centre(m.level);
    HexGrid grid = LevelSolver::Board(m.level, rows_, cols_);
    m.openBoxes = grid.OpenCount();
    m.solved = LevelSolver::Solve(grid, m.level.start);
    return m;
}

// One letter per tile, then the start index. The solution stays out of the key, so levels with the
// same tiles and start count as the same even if their written plays differ.
std::string LevelGenerator::Key(const LevelReader::Level& level) {
    std::string k;
    for (auto t : level.tokens) k += static_cast<char>('a' + static_cast<int>(t));
    return k + std::to_string(level.start);
}

// Levels 1 and 2 return the first candidate that suits the tutorial; later ones keep the candidate
// whose share lies nearest the aim. In a set of 21, level 12 wants 8 + 9 * 18 / 18 = 17 open boxes
// and a share of 0.45 + 0.5 * 9 / 18 = 0.7, before the bounds move either.
std::optional<LevelGenerator::Made> LevelGenerator::Level(int n, int count, const Bounds& bounds, const std::set<std::string>& seen) {
    // Open boxes: 4 in the first level, rising to 26 in the last.
    const int open = n == 1 ? 4 : 8 + static_cast<int>(std::lround((n - 3) * 18.0 / std::max(1, count - 3)));
    // A dead-end share to aim at, rising from a gentle start to nearly every play getting stuck.
    const double aim = n <= 2 ? 0.0 : std::clamp(0.45 + 0.5 * (n - 3) / std::max(1, count - 3), bounds.minShare, bounds.maxShare);
    std::optional<Made> best;
    double bestScore = 1e9;
    // Level 2 spends 200000 tries on each box count before it allows one more, so from 6 it can
    // climb to 15.
    const int tries = n == 2 ? 2000000 : 3000;
    for (int t = 0; t < tries; ++t) {
        // The tutorial level takes as few boxes as its shape allows (from 6).
        const int boxes = n == 2 ? std::max(6, bounds.minOpen) + t / 200000 : std::max(open, bounds.minOpen);
        // The box count never falls as t grows, so no later try could fit again.
        if (boxes > bounds.maxOpen) break;
        std::optional<Made> c = Candidate(boxes, n == 2 ? std::optional<Directions>(Directions::BottomLeft) : std::nullopt);
        if (!c || !c->solved.Solvable() || seen.count(Key(c->level))) continue;
        if (n <= 2) {
            std::vector<std::string> problems;
            // Level 1 must have a written play of two moves and no losing play at all.
            if (n == 1 && (c->level.solution.size() != 2 || c->solved.losses != 0)) continue;
            if (n == 1) LevelVerifier::CheckTutorialHighlights(c->level, 1, problems);
            if (n == 2) LevelVerifier::CheckTutorialLevel(c->level, problems);
            if (problems.empty()) return c;
            continue;
        }
        const double share = c->solved.DeadEndShare();
        // The bounds are hard limits while the aim is only a preference; on equal scores the
        // earlier candidate stays.
        if (share < bounds.minShare || share > bounds.maxShare) continue;
        const double score = std::abs(share - aim);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

std::vector<LevelGenerator::Made> LevelGenerator::Set(int count, std::string& error) {
    std::vector<Made> out;
    std::set<std::string> seen;
    double lastShare = 0;
    for (int n = 1; n <= count; ++n) {
        Bounds bounds;
        // This floor can override the planned rise: if level 2 ended with 10 open boxes, level 3
        // takes 10 instead of 8.
        bounds.minOpen = out.empty() ? 0 : out.back().openBoxes;
        bounds.minShare = n > 2 ? lastShare : 0;
        std::optional<Made> made = Level(n, count, bounds, seen);
        if (!made) {
            error = "no level " + std::to_string(n) + " found";
            return {};
        }
        // Level 2's share is not recorded, so level 3 has a floor of 0 and level 4 is the first
        // one held to the level before it.
        if (n > 2) lastShare = made->solved.DeadEndShare();
        seen.insert(Key(made->level));
        out.push_back(*made);
    }
    return out;
}

std::optional<LevelGenerator::Made> LevelGenerator::Remake(const std::vector<LevelReader::Level>& levels, int n, std::string& error) {
    const int count = static_cast<int>(levels.size());
    if (n < 1 || n > count) {
        error = "no level " + std::to_string(n) + " in a set of " + std::to_string(count);
        return std::nullopt;
    }
    auto scored = [&](int level) {
        const LevelReader::Level& l = levels[static_cast<std::size_t>(level - 1)];
        HexGrid grid = LevelSolver::Board(l, rows_, cols_);
        return std::pair{grid.OpenCount(), LevelSolver::Solve(grid, l.start).DeadEndShare()};
    };
    // The same rises as a whole set makes: open boxes never fewer, the share from level 3 on.
    Bounds bounds;
    if (n > 1) bounds.minOpen = scored(n - 1).first;
    if (n < count) bounds.maxOpen = scored(n + 1).first;
    // Level 3 gets no lower limit, because level 2 is chosen for its tutorial and not for its
    // share.
    if (n > 3) bounds.minShare = scored(n - 1).second;
    if (n > 2 && n < count) bounds.maxShare = scored(n + 1).second;
    std::set<std::string> seen;
    for (int i = 1; i <= count; ++i)
        if (i != n) seen.insert(Key(levels[static_cast<std::size_t>(i - 1)]));
    std::optional<Made> made = Level(n, count, bounds, seen);
    if (!made)
        error = "no level " + std::to_string(n) + " found with " + std::to_string(bounds.minOpen) + " to " +
                (n < count ? std::to_string(bounds.maxOpen) : std::string("any number of")) + " open boxes";
    return made;
}

// Fields are joined by #::# and rows by #:#, so two rows of three tiles could read 0,1,-#:#-,0,-.
// The start is written counting from 1: index 0 becomes 1.
std::string LevelGenerator::Line(int levelNo, const Made& made) const {
    std::string rows;
    for (int r = 0; r < rows_; ++r) {
        if (r) rows += "#:#";
        for (int c = 0; c < cols_; ++c) {
            if (c) rows += ",";
            switch (made.level.tokens[static_cast<std::size_t>(r * cols_ + c)]) {
                case LevelReader::Token::Open: rows += "0"; break;
                case LevelReader::Token::Inactive: rows += "1"; break;
                default: rows += "-"; break;
            }
        }
    }
    std::string moves;
    for (Directions d : made.level.solution) {
        if (!moves.empty()) moves += ",";
        moves += DirectionNames::Name(d);
    }
    return "Level " + std::to_string(levelNo) + "#::#boxes " + std::to_string(made.openBoxes) + "#::#" + rows + "#::#Start#:#" +
           std::to_string(made.level.start + 1) + "#::#Solution#:#" + moves;
}

}  // namespace Combtrail
