/*
 * Checks how a level line becomes the board, and what the player sees when the line is broken. The
 * first test starts the play screen directly and inspects tile positions, neighbours, statuses and
 * arrows. The second goes through the menu with faulty texts and expects one logged fault, a
 * message, no win or loss, and a working back key. Both read the board through the grid manager,
 * whose tiles are numbered row by row from 0, while a level's start number counts from 1.
 */
#include <string>

#include "combtrail/grid_manager.h"
#include "combtrail/rules/direction_names.h"
#include "combtrail/tile_script.h"
#include "combtrail_fixture.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"

using Combtrail::Directions;


TEST_F(CombtrailFixture, TheBoardIsLaidOutRowByRowWithOddRowsShiftedAndNeighboursFixed) {
    // Row 1 full of boxes, the start at (1,0); (0,0) and (0,1) boxes; (2,0) inactive.
    // Only three row strings: rows 3 and 4 get no token.
    const std::string level = LevelLine({"0,0,-,-,-,-,-,-", "0,0,0,0,0,0,0,0", "1,-,-,-,-,-,-,-"}, 9, "Right");
    // Level 3 is played, so the text holds the same line three times to have a third one.
    StartPlay(3, level + "\n" + level + "\n" + level + "\n");
    runner->RunFrames(1);
    auto* grid = runner->engine().FindFirst<GridManager>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->grid.size(), 40u);
    EXPECT_EQ(grid->object().position(), (engine::Vector3{-3.5f, 2.0f, 0}));
    // Start number 9 is index 8, the first tile of row 1.
    Combtrail::TileScript* t = grid->Tile(8);
    EXPECT_EQ(t->tileIdentifier, (std::array<int, 2>{1, 0}));
    EXPECT_FLOAT_EQ(t->object().localPosition().x, 0.5f) << "an odd row sits half a tile right";
    EXPECT_FLOAT_EQ(t->object().localPosition().y, -0.95f);
    EXPECT_EQ(t->Status(), 2) << "the start box is visited from the start";
    // Slots follow the directions: 0 is top left, 1 top right, 2 left and 3 right. Because row 1
    // is shifted half a tile right, (1, 0) lies between (0, 0) and (0, 1), which are its two upper
    // neighbours.
    EXPECT_EQ(t->neighbouringTiles[0].Get(), grid->Tile(0));
    EXPECT_EQ(t->neighbouringTiles[1].Get(), grid->Tile(1));
    EXPECT_EQ(t->neighbouringTiles[3].Get(), grid->Tile(9));
    EXPECT_FALSE(t->neighbouringTiles[4]) << "an inactive tile is no neighbour";
    // The start tile is already visited, yet it must still be linked from the tile beside it.
    EXPECT_EQ(grid->Tile(9)->neighbouringTiles[2].Get(), t) << "the start box is its neighbours' neighbour";
    EXPECT_FALSE(grid->Tile(2)->object().activeSelf()) << "no box: hidden";
    // Tile 16 holds the token 1. It is no neighbour for the bee, but its object stays switched on,
    // unlike a tile whose token is a dash.
    EXPECT_TRUE(grid->Tile(16)->object().activeSelf());
    EXPECT_TRUE(grid->Tile(24)->object().activeSelf()) << "a tile no token reaches stays as made";
    EXPECT_EQ(grid->Tile(24)->Status(), -1);
    EXPECT_EQ(bee()->object().position(), t->object().position());
    // Arrows appear just for the three neighbours linked above, and each lies on the tile it leads
    // to.
    EXPECT_EQ(ShownArrows(), (std::vector<Directions>{Directions::TopLeft, Directions::TopRight, Directions::Right}));
    EXPECT_EQ(runner->engine().FindPath("Arrows/TopRight")->position(), grid->Tile(1)->object().position());
}

// Each case breaks a different part of the line. The grid is laid out before the start and the
// moves are read, so faults in those later fields still leave 3 boxes on the board. In the case
// with too many tokens, five full rows of 3 boxes give 15 before the sixth row fails.
TEST_F(CombtrailFixture, ABrokenLevelLineIsOneContentFaultAndThePlayerIsToldAndCanGoBack) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // the end of the one error line
        int boxes;          // tiles shown afterwards
    };
    const std::string grid = "0,0,0,-,-,-,-,-";
    const Case cases[] = {
        {"no start number", "L#::#x#::#" + grid + "#::#Start#:#x#::#Solution#:#Right", "level 1: field 4 (start): \"x\" is not a number", 3},
        {"a start outside the grid", "L#::#x#::#" + grid + "#::#Start#:#99#::#Solution#:#Right", "lies outside the grid (1 to 40)", 3},
        {"too many tokens", "L#::#x#::#" + grid + "#:#" + grid + "#:#" + grid + "#:#" + grid + "#:#" + grid + "#:#0#::#S#:#1#::#S#:#Right",
         "row 6 runs past the grid's 40 tiles (5 rows of 8)", 15},
        {"a bad direction", "L#::#x#::#" + grid + "#::#S#:#1#::#S#:#Up", "move 1 \"Up\" is not a direction", 3},
        {"fewer fields", "L#::#x#::#" + grid, "field 4 (start) is missing", 3},
        {"an empty file", "\n", "level 1: has 1 fields, needs 5", 0},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, as all cases share the same assertions.
        SCOPED_TRACE(c.what);
        Prefill().SetInt("new_user", 0);
        StartGame(c.text);
        runner->RunFrames(1);
        ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
        ASSERT_TRUE(runner->TapObject("Canvas/LevelSelectionPanel/LevelBoard/Levels/1"));
        runner->RunFrames(2);
        const auto errors = engine::Log::Errors();
        // Exactly one line: a fault must not set off further errors while the broken level stays
        // open.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(engine::ContentFaults::Count(), 1);
        EXPECT_NE(errors[0].find(levelsFile() + ": "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        auto* gridManager = runner->engine().FindFirst<GridManager>();
        int shown = 0;
        // Tiles that no token reached are still switched on but have status -1. Without the second
        // condition the empty file would count all 40 tiles instead of 0.
        for (auto& t : gridManager->grid) shown += t->object().activeSelf() && t->Status() != -1;
        EXPECT_EQ(shown, c.boxes) << "the board as far as it was built";
        EXPECT_FALSE(gm()->levelReady());
        EXPECT_TRUE(ShownArrows().empty());
        EXPECT_EQ(TextOf("FaultPanel/Shade/Panel/Message"), "This level could not be loaded.");
        // Leaves time for a delayed popup to appear, since a board without playable boxes could be
        // taken for a finished one.
        runner->RunSeconds(1.5);
        EXPECT_FALSE(Shown("Canvas/GameWinPopup")) << "an empty board is not a win";
        EXPECT_FALSE(Shown("Canvas/GameLoosePopup"));
        runner->Key("Escape");
        runner->RunFrames(1);
        EXPECT_TRUE(Shown("Canvas/WelcomePanel")) << "the back key leaves the broken level";
        // Ends this game before the next case starts its own; pointers taken from it, such as
        // gridManager, are invalid from here on.
        runner.reset();
    }
}
