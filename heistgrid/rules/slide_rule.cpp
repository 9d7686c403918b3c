/*
 * Works out where one swiped character ends up, without changing the positions passed in. Slide
 * walks from tile to tile with Neighbour and stops at another character or at a missing tile; the
 * caller writes the result back.
 */
#include "heistgrid/rules/slide_rule.h"

namespace Heistgrid {
namespace {

constexpr BoardPosition kGone{0, 0};

bool Occupied(std::span<const BoardPosition> characters, BoardPosition p) {
    for (const BoardPosition& c : characters) {
        // Characters that have left all share (0,0) and must not count as blockers.
        if (c != kGone && c == p) return true;
    }
    return false;
}

}  // namespace

BoardPosition SlideRule::Neighbour(BoardPosition p, Directions direction) {
    switch (direction) {
        case Directions::left: return {p[0], p[1] - 1};
        case Directions::up: return {p[0] - 1, p[1]};
        case Directions::right: return {p[0], p[1] + 1};
        case Directions::down: return {p[0] + 1, p[1]};
        case Directions::none: break;
    }
    return p;
}

SlideRule::Outcome SlideRule::Slide(const BoardShape& board, std::span<const BoardPosition> characters, int swiped,
                                    Directions direction, BoardPosition coin) {
    Outcome out;
    if (swiped < 0 || static_cast<std::size_t>(swiped) >= characters.size()) return out;
    const BoardPosition start = characters[static_cast<std::size_t>(swiped)];
    out.to = start;
    out.lastTile = start;
    if (start == kGone || !board.HasTile(start)) return out;
    if (Neighbour(start, direction) == start) return out;  // none, or no direction at all
    BoardPosition at = start;
    while (true) {
        const BoardPosition next = Neighbour(at, direction);
        // Tested before occupancy, so a missing tile ends the slide as a run-off. Only index 0,
        // the thief, loses by it.
        if (!board.HasTile(next)) {
            out.kind = Outcome::Kind::RanOff;
            out.to = kGone;
            out.lastTile = at;
            out.thiefLost = swiped == 0;
            return out;
        }
        if (Occupied(characters, next)) break;
        at = next;
        out.crossed.push_back(at);
    }
    // Blocked at the very first tile: the outcome stays NotMoved, so the swipe costs no step.
    if (at == start) return out;
    out.kind = Outcome::Kind::Moved;
    out.to = at;
    out.lastTile = at;
    out.thiefWon = swiped == 0 && at == coin;
    return out;
}

}  // namespace Heistgrid
