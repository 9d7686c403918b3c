#include <algorithm>
#include <string>
#include <vector>

#include "tileshift/game_script.h"
#include "tileshift_fixture.h"

class Keys : public TileshiftFixture {};

// An arrow moves the piece on the far side of the gap into it; against the board's edge it does
// nothing. Each press is checked against that rule on the board as read back from the screen.
TEST_F(Keys, EachArrowMovesThePieceOnTheFarSideOfTheGapOrNothing) {
    Start();
    OpenLevel(1);
    struct Way {
        const char* key;
        int dRow, dCol;  // where the moving piece is, from the gap
    };
    const Way ways[] = {{"Up", 1, 0}, {"Left", 0, 1}, {"Down", -1, 0}, {"Right", 0, -1}, {"Right", 0, -1},
                        {"Down", -1, 0}, {"Up", 1, 0}, {"Left", 0, 1}, {"Left", 0, 1}, {"Left", 0, 1}};
    int moved = 0;
    for (const Way& w : ways) {
        const Board before = ReadBoard();
        const int gap = static_cast<int>(std::find(before.cells.begin(), before.cells.end(), -1) - before.cells.begin());
        const int row = gap / before.size + w.dRow, col = gap % before.size + w.dCol;
        std::vector<int> want = before.cells;
        if (row >= 0 && row < before.size && col >= 0 && col < before.size) {
            std::swap(want[static_cast<std::size_t>(gap)], want[static_cast<std::size_t>(row * before.size + col)]);
            ++moved;
        }
        runner->Key(w.key);
        Settle();
        EXPECT_EQ(ReadBoard().cells, want) << w.key << " with the gap in cell " << gap;
    }
    EXPECT_GE(moved, 6) << "the sequence moves pieces as well as meeting edges";
}

TEST_F(Keys, TheCompletePictureIsReadOutWithItsNewBestTimeAndTheScreenIsNamed) {
    Start();
    OpenLevel(1);
    runner->RunFrames(1);
    EXPECT_EQ(runner->backend().screenName().rfind("Tileshift, Autumn Forest, time ", 0), 0u) << runner->backend().screenName();
    (void)runner->backend().TakeSaid();
    SolveByTaps();
    runner->RunFrames(2);
    const auto said = runner->backend().TakeSaid();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind("Picture complete in ", 0), 0u) << said.front();
    EXPECT_NE(said.front().find("A new best time!"), std::string::npos) << said.front();
    // The board is over: the arrows move nothing.
    const Board done = ReadBoard();
    runner->Key("Down");
    Settle();
    EXPECT_EQ(ReadBoard().cells, done.cells);
}
