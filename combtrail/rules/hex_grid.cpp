#include "combtrail/rules/hex_grid.h"

#include <algorithm>

namespace Combtrail {

int HexGrid::OpenCount() const { return static_cast<int>(std::count(status_.begin(), status_.end(), kOpen)); }

std::pair<int, int> HexGrid::Step(int row, int col, Directions d) {
    // An odd row sits half a tile to the right of the even rows above and below it.
    const int shift = (row % 2 != 0) ? 1 : 0;
    switch (d) {
        case Directions::TopLeft: return {row - 1, col - 1 + shift};
        case Directions::TopRight: return {row - 1, col + shift};
        case Directions::Left: return {row, col - 1};
        case Directions::Right: return {row, col + 1};
        case Directions::BottomLeft: return {row + 1, col - 1 + shift};
        case Directions::BottomRight: return {row + 1, col + shift};
    }
    return {-1, -1};
}

std::optional<int> HexGrid::Neighbour(int index, Directions d) const {
    if (!Contains(index)) return std::nullopt;
    auto [r, c] = Step(index / cols_, index % cols_, d);
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return std::nullopt;
    const int n = r * cols_ + c;
    if (!IsNeighbourStatus(Status(n))) return std::nullopt;
    return n;
}

std::vector<int> HexGrid::Flight(int from, Directions d) const {
    std::vector<int> entered;
    std::optional<int> next = Neighbour(from, d);
    while (next && Status(*next) != kVisited) {
        // A straight line on a finite grid never returns to a box, so the entered list stays short.
        if (std::find(entered.begin(), entered.end(), *next) != entered.end()) break;
        entered.push_back(*next);
        next = Neighbour(*next, d);
    }
    return entered;
}

std::vector<Directions> HexGrid::Arrows(int index) const {
    std::vector<Directions> out;
    for (Directions d : kAllDirections) {
        auto n = Neighbour(index, d);
        if (n && Status(*n) != kVisited) out.push_back(d);
    }
    return out;
}

}  // namespace Combtrail
