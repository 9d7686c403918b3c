/*
 * Searches sliding boards, each packed into a single integer that serves as the key for boards
 * already met. Solve takes the most promising board first and walks back from the solved one to
 * collect the taps, while ReachableSmallBoards spreads out from the solved board until nothing new
 * turns up. Both step through Neighbours of the empty cell, which is 0 in here whichever mark the
 * caller used.
 */
#include "puzzle_solver.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <unordered_map>

namespace {
using BoardCode = unsigned long long;

// Without this, an empty cell of -1 would set every bit of the code from its own place upward.
int Tile(int v) { return v <= 0 ? 0 : v; }

// Sums the rows and columns each tile is away from its goal, leaving out the empty cell. Tile 8 in
// cell 4 of a 3 x 3 board belongs in cell 7, one row down, and adds 1.
int Heuristic(const std::vector<int>& b, int size) {
    int h = 0;
    for (int k = 0; k < static_cast<int>(b.size()); ++k) {
        if (b[static_cast<std::size_t>(k)] == 0) continue;
        const int goal = b[static_cast<std::size_t>(k)] - 1;
        h += std::abs(goal / size - k / size) + std::abs(goal % size - k % size);
    }
    return h;
}

// Cell 0 sits in the lowest four bits, so the solved 3 x 3 board is 0x87654321. Its empty last
// cell leaves no trace in the number, hence the separate n. Four bits a cell in 64 bits make 4 x 4
// the largest board.
std::vector<int> Decode(BoardCode c, std::size_t n) {
    std::vector<int> b(n);
    for (std::size_t k = 0; k < n; ++k) b[k] = static_cast<int>((c >> (4 * k)) & 0xf);
    return b;
}

std::vector<int> Neighbours(int empty, int size) {
    std::vector<int> out;
    const int r = empty / size, c = empty % size;
    if (r > 0) out.push_back(empty - size);
    if (r + 1 < size) out.push_back(empty + size);
    // The column tests stop a move from wrapping round: on 3 x 3, cells 2 and 3 follow each other
    // but are not neighbours.
    if (c > 0) out.push_back(empty - 1);
    if (c + 1 < size) out.push_back(empty + 1);
    return out;
}
}  // namespace

BoardCode PuzzleSolver::Code(const std::vector<int>& cells) {
    BoardCode c = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) c |= static_cast<BoardCode>(Tile(cells[k])) << (4 * k);
    return c;
}

bool PuzzleSolver::Solved(const std::vector<int>& cells) {
    for (std::size_t k = 0; k + 1 < cells.size(); ++k)
        if (cells[k] != static_cast<int>(k) + 1) return false;
    return Tile(cells.back()) == 0;
}

std::vector<int> PuzzleSolver::Tap(std::vector<int> cells, int size, int cell) {
    const auto empty = static_cast<int>(std::find_if(cells.begin(), cells.end(), [](int v) { return v <= 0; }) - cells.begin());
    const auto n = Neighbours(empty, size);
    if (std::find(n.begin(), n.end(), cell) == n.end()) return cells;
    std::swap(cells[static_cast<std::size_t>(empty)], cells[static_cast<std::size_t>(cell)]);
    return cells;
}

std::optional<std::vector<int>> PuzzleSolver::Solve(const std::vector<int>& cells, int size, std::size_t maxNodes) {
    std::vector<int> start(cells.size());
    std::transform(cells.begin(), cells.end(), start.begin(), Tile);
    const std::size_t n = start.size();
    struct Seen {
        BoardCode parent;
        int tapped;
        int g;
    };
    std::unordered_map<BoardCode, Seen> seen;
    using Item = std::pair<int, BoardCode>;  // priority, board
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const BoardCode s = Code(start);
    // The start has no tap behind it; its -1 ends the walk back from the solution.
    seen[s] = {s, -1, 0};
    open.push({Heuristic(start, size), s});
    std::size_t expanded = 0;
    // The limit counts boards taken from the queue, so one that was queued again by a shorter
    // route can count twice.
    while (!open.empty() && expanded < maxNodes) {
        const BoardCode c = open.top().second;
        open.pop();
        ++expanded;
        std::vector<int> b = Decode(c, n);
        if (Solved(b)) {
            std::vector<int> taps;
            for (BoardCode at = c; seen[at].tapped >= 0; at = seen[at].parent) taps.push_back(seen[at].tapped);
            std::reverse(taps.begin(), taps.end());
            return taps;
        }
        // Read from the table, not the queue, so an outdated entry still continues from the
        // shortest route known.
        const int g = seen[c].g;
        const int empty = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
        for (int cell : Neighbours(empty, size)) {
            std::swap(b[static_cast<std::size_t>(empty)], b[static_cast<std::size_t>(cell)]);
            const BoardCode next = Code(b);
            auto it = seen.find(next);
            // A board met before is queued again only if this route is shorter. With 5 taps made
            // and an estimate of 4, its priority is 5 + 3 * 4 = 17.
            if (it == seen.end() || it->second.g > g + 1) {
                seen[next] = {c, cell, g + 1};
                // Weighted toward the goal: far from optimal, but quick even on 4 x 4 boards.
                open.push({g + 1 + 3 * Heuristic(b, size), next});
            }
            // Undone so that the next neighbour starts from the same board.
            std::swap(b[static_cast<std::size_t>(empty)], b[static_cast<std::size_t>(cell)]);
        }
    }
    return std::nullopt;
}

const std::vector<unsigned long long>& PuzzleSolver::ReachableSmallBoards() {
    // Built on the first call and kept, so later calls cost nothing and the returned reference
    // stays valid.
    static const std::vector<unsigned long long> all = [] {
        std::vector<int> solved{1, 2, 3, 4, 5, 6, 7, 8, 0};
        std::unordered_map<BoardCode, bool> seen{{Code(solved), true}};
        std::queue<BoardCode> q;
        q.push(Code(solved));
        while (!q.empty()) {
            std::vector<int> b = Decode(q.front(), 9);
            q.pop();
            const int empty = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
            for (int cell : Neighbours(empty, 3)) {
                std::swap(b[static_cast<std::size_t>(empty)], b[static_cast<std::size_t>(cell)]);
                // The insertion succeeds only the first time a board is met, so each is queued
                // once and the search ends.
                if (seen.emplace(Code(b), true).second) q.push(Code(b));
                std::swap(b[static_cast<std::size_t>(empty)], b[static_cast<std::size_t>(cell)]);
            }
        }
        std::vector<BoardCode> out;
        for (auto& [c, _] : seen) out.push_back(c);
        // The map has no useful order, and callers use binary search on the result.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return all;
}
