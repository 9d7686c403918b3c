/*
 * Checks a single slide: where a swiped character ends, which tiles it crosses, and whether the
 * thief wins or is lost. Each case passes a list of characters, the index of the swiped one, a
 * direction and the coin to SlideRule::Slide and compares the whole outcome. Index 0 is the thief,
 * so the same slide can win or lose for it and mean neither for a cop. The position (0,0) stands
 * for a character off the board, both in the input and in the result.
 */
#include "heistgrid/rules/slide_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace Heistgrid {
namespace {

using Kind = SlideRule::Outcome::Kind;
using D = Directions;

TEST(SlideRuleTest, Cases) {
    std::string error;
    // 5 by 5 with a hole in the middle.
    const BoardShape board = *BoardShape::Parse("#####\n#####\n##.##\n#####\n#####\n", error);
    struct Case {
        const char* name;
        std::vector<BoardPosition> characters;
        int swiped;
        D direction;
        BoardPosition coin;
        Kind kind;
        BoardPosition to;
        // The last tile stood on: equal to the end position after a normal slide, but the edge
        // tile after running off, when the end position is (0,0).
        BoardPosition lastTile;
        // Counts tiles entered, without the start. From (1,1) right towards a cop on (1,4) it is
        // 2, for (1,2) and (1,3); running off from an edge tile gives 0.
        int tiles;
        bool won;
        bool lost;
    };
    // A hole works like the board's edge: from (3,1) right, the thief crosses (3,2) and is lost at
    // (3,3). The coin stops nobody, so it wins only for a thief that rests on it. Being blocked at
    // once, having left already, having no direction or an index past the list all give NotMoved.
    const Case cases[] = {
        {"stops in front of a cop", {{1, 1}, {1, 4}}, 0, D::right, {5, 5}, Kind::Moved, {1, 3}, {1, 3}, 2, false, false},
        {"cop stops above the thief", {{5, 1}, {1, 1}}, 1, D::down, {5, 5}, Kind::Moved, {4, 1}, {4, 1}, 3, false, false},
        {"cop stops in front of the thief", {{2, 5}, {2, 1}}, 1, D::right, {5, 5}, Kind::Moved, {2, 4}, {2, 4}, 3, false, false},
        {"runs off at the edge at once", {{1, 1}, {5, 5}}, 0, D::up, {5, 4}, Kind::RanOff, {0, 0}, {1, 1}, 0, false, true},
        {"runs off after sliding", {{4, 1}, {5, 5}}, 0, D::right, {5, 4}, Kind::RanOff, {0, 0}, {4, 5}, 4, false, true},
        {"runs into the hole", {{3, 1}, {5, 5}}, 0, D::right, {5, 4}, Kind::RanOff, {0, 0}, {3, 2}, 1, false, true},
        {"passes over the coin", {{1, 1}, {1, 5}}, 0, D::right, {1, 2}, Kind::Moved, {1, 4}, {1, 4}, 3, false, false},
        {"rests on the coin", {{1, 1}, {1, 4}}, 0, D::right, {1, 3}, Kind::Moved, {1, 3}, {1, 3}, 2, true, false},
        {"runs off across the coin", {{1, 1}, {5, 5}}, 0, D::right, {1, 3}, Kind::RanOff, {0, 0}, {1, 5}, 4, false, true},
        {"occupied neighbour", {{1, 1}, {1, 2}}, 0, D::right, {1, 3}, Kind::NotMoved, {1, 1}, {1, 1}, 0, false, false},
        {"cop runs off, no loss", {{1, 1}, {2, 2}}, 1, D::down, {1, 3}, Kind::RanOff, {0, 0}, {5, 2}, 3, false, false},
        {"cop rests on the coin, no win", {{1, 4}, {1, 1}}, 1, D::right, {1, 3}, Kind::Moved, {1, 3}, {1, 3}, 2, false, false},
        {"gone cops block nothing", {{1, 1}, {0, 0}, {1, 4}}, 0, D::right, {1, 3}, Kind::Moved, {1, 3}, {1, 3}, 2, true, false},
        {"a gone cop cannot move", {{1, 1}, {0, 0}}, 1, D::right, {1, 3}, Kind::NotMoved, {0, 0}, {0, 0}, 0, false, false},
        {"no direction", {{1, 1}, {1, 4}}, 0, D::none, {1, 3}, Kind::NotMoved, {1, 1}, {1, 1}, 0, false, false},
        {"no such character", {{1, 1}, {1, 4}}, 2, D::left, {1, 3}, Kind::NotMoved, {0, 0}, {0, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SlideRule::Outcome out = SlideRule::Slide(board, c.characters, c.swiped, c.direction, c.coin);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.to, c.to);
        EXPECT_EQ(out.lastTile, c.lastTile);
        // The tiles crossed: a straight line from the start, one tile at a time, to the last tile.
        ASSERT_EQ(static_cast<int>(out.crossed.size()), c.tiles);
        // One case swipes index 2 of two characters, so the index is checked before the list is
        // read.
        BoardPosition at = c.swiped < static_cast<int>(c.characters.size()) ? c.characters[c.swiped] : BoardPosition{0, 0};
        // The assignment inside the comparison moves the expected position one tile on each time,
        // so a skipped or repeated tile fails.
        for (const BoardPosition& p : out.crossed) EXPECT_EQ(p, at = SlideRule::Neighbour(at, c.direction));
        if (!out.crossed.empty()) {
            EXPECT_EQ(out.crossed.back(), c.lastTile);
        }
        EXPECT_EQ(out.thiefWon, c.won);
        EXPECT_EQ(out.thiefLost, c.lost);
        // Running off counts as a step just as moving does; only a swipe that changes nothing does
        // not.
        EXPECT_EQ(out.IsStep(), c.kind != Kind::NotMoved);
    }
}

}  // namespace
}  // namespace Heistgrid
