#pragma once
#include <span>
#include <vector>

#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/directions.h"

namespace Heistgrid {

// The move rule. A swiped character slides tile by tile until the next tile holds another character
// (it stops in front of it) or the next position has no tile (edge or hole: it runs off the board).
// The coin never blocks; the thief wins only by coming to rest on it and loses by running off.
class SlideRule {
public:
    struct Outcome {
        enum class Kind { NotMoved, Moved, RanOff };
        Kind kind = Kind::NotMoved;
        // Where the character rests; (0,0) when it ran off, its start when it did not move.
        BoardPosition to{0, 0};
        // The last tile it stood on: `to` when it moved, the edge tile it left from when it ran off.
        BoardPosition lastTile{0, 0};
        // The tiles entered one by one, in order, before resting or before leaving the board.
        std::vector<BoardPosition> crossed;
        bool thiefWon = false;
        bool thiefLost = false;

        // Whether the swipe counts as a step.
        bool IsStep() const { return kind != Kind::NotMoved; }
    };

    // `characters`: the thief at index 0, then the cops; (0,0) is a character that has left the board
    // (it blocks nothing and cannot be swiped). A swipe of a missing index or with Directions::none
    // moves nothing.
    static Outcome Slide(const BoardShape& board, std::span<const BoardPosition> characters, int swiped,
                         Directions direction, BoardPosition coin);

    // The position one step away (may be off the board); none stays in place.
    static BoardPosition Neighbour(BoardPosition p, Directions direction);
};

}  // namespace Heistgrid
