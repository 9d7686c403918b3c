/*
 * Counts plays by a depth-first search that marks boxes on one working grid and unmarks them on
 * the way back, then uses the remembered counts to write down a winning play. Solve gives the
 * search its own copy of the grid, while Play changes the grid it is handed. A move visits at
 * least one open box, so the recursion must end.
 */
#include "combtrail/rules/level_solver.h"

#include <unordered_map>

namespace Combtrail {
namespace {

// Stops at the largest 64-bit value; a wrapped sum could come out as 0 and make a winnable
// position look lost.
std::uint64_t Add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

struct Counts {
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
};

class Search {
public:
    explicit Search(const HexGrid& grid) : grid_(grid) {}

    Counts From(int bee) {
        // The bee takes the low 6 bits and the visited set the 58 above them: bee 5 with boxes 0
        // and 5 visited gives 33 * 64 + 5 = 2117. Missing and inactive tiles don't change during a
        // search, so the key can leave them out.
        const std::uint64_t key = Mask() << 6 | static_cast<std::uint64_t>(bee);
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        Counts total;
        bool moved = false;
        for (Directions d : kAllDirections) {
            const std::vector<int> boxes = grid_.Flight(bee, d);
            if (boxes.empty()) continue;
            moved = true;
            for (int b : boxes) grid_.SetStatus(b, kVisited);
            Counts sub = From(boxes.back());
            // Flight returns open boxes only, so kOpen is what these were before the move.
            for (int b : boxes) grid_.SetStatus(b, kOpen);
            total.wins = Add(total.wins, sub.wins);
            total.losses = Add(total.losses, sub.losses);
        }
        if (!moved) (grid_.OpenCount() == 0 ? total.wins : total.losses) = 1;
        memo_.emplace(key, total);
        return total;
    }

    // The first winning play, in direction order, following the counts.
    void Trace(int bee, std::vector<Directions>& out) {
        for (Directions d : kAllDirections) {
            const std::vector<int> boxes = grid_.Flight(bee, d);
            if (boxes.empty()) continue;
            for (int b : boxes) grid_.SetStatus(b, kVisited);
            // Solve has already counted from the start, so this answer comes out of the memo and
            // the walk adds no positions.
            if (From(boxes.back()).wins > 0) {
                out.push_back(d);
                Trace(boxes.back(), out);
                for (int b : boxes) grid_.SetStatus(b, kOpen);
                return;
            }
            for (int b : boxes) grid_.SetStatus(b, kOpen);
        }
    }

    std::size_t Positions() const { return memo_.size(); }

private:
    std::uint64_t Mask() const {
        std::uint64_t m = 0;
        for (int i = 0; i < grid_.Size(); ++i)
            if (grid_.Status(i) == kVisited) m |= std::uint64_t{1} << i;
        return m;
    }

    HexGrid grid_;
    std::unordered_map<std::uint64_t, Counts> memo_;
};

}  // namespace

double LevelSolver::Result::DeadEndShare() const {
    // Added as doubles, since two saturated integers would wrap.
    const double all = static_cast<double>(wins) + static_cast<double>(losses);
    return all > 0 ? static_cast<double>(losses) / all : 0.0;
}

HexGrid LevelSolver::Board(const LevelReader::Level& level, int rows, int cols) {
    HexGrid grid(rows, cols);
    for (int i = 0; i < grid.Size() && i < static_cast<int>(level.tokens.size()); ++i) {
        if (auto status = LevelReader::StatusOf(level.tokens[static_cast<std::size_t>(i)])) grid.SetStatus(i, *status);
    }
    // Written after the tokens, so the start is visited whatever its token said; SetStatus ignores
    // a start of -1.
    grid.SetStatus(level.start, kVisited);
    return grid;
}

LevelSolver::Result LevelSolver::Solve(const HexGrid& grid, int bee) {
    Result r;
    // Refused input comes back with zero wins and zero losses, whereas a position that was
    // searched has at least one play.
    if (grid.Size() > kMaxTiles || !grid.Contains(bee)) return r;
    Search s(grid);
    const Counts c = s.From(bee);
    r.wins = c.wins;
    r.losses = c.losses;
    if (r.wins > 0) s.Trace(bee, r.solution);
    r.positions = s.Positions();
    return r;
}

std::optional<int> LevelSolver::Play(HexGrid& grid, int bee, const std::vector<Directions>& moves) {
    for (Directions d : moves) {
        const std::vector<int> boxes = grid.Flight(bee, d);
        // The moves before this one stay played on the grid.
        if (boxes.empty()) return std::nullopt;
        for (int b : boxes) grid.SetStatus(b, kVisited);
        bee = boxes.back();
    }
    return bee;
}

bool LevelSolver::Won(const HexGrid& grid, int bee) { return grid.Arrows(bee).empty() && grid.OpenCount() == 0; }

}  // namespace Combtrail
