#include <string>

#include "combtrail/grid_manager.h"
#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"
#include "combtrail/tile_script.h"
#include "combtrail_fixture.h"
#include "platform/core/content.h"

using namespace Combtrail;

namespace {
// Every tile's status as the rules say, on the tiles and on the board the controller asks.
void ExpectStatuses(GridManager& grid, const HexGrid& rules) {
    for (int i = 0; i < rules.Size(); ++i) {
        EXPECT_EQ(grid.board.Status(i), grid.Tile(i)->Status()) << "tile " << i;
        if (rules.Status(i) == kNoBox) continue;
        EXPECT_EQ(grid.Tile(i)->Status(), rules.Status(i)) << "tile " << i;
    }
}
}  // namespace

// Every shipped level played through the screen by tapping its solution's arrows, its first move
// undone and played again: after each move the arrows shown and every tile's status agree with the
// rules library, and the level is won.
TEST_F(CombtrailFixture, EveryShippedSolutionWinsOnTheScreenAsTheRulesSay) {
    std::string error;
    const auto text = engine::Content::ReadText("combtrail/levels.txt", error);
    ASSERT_TRUE(text.has_value()) << error;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelReader::Result read = LevelReader::Read(*text, n, 5, 8);
        ASSERT_TRUE(read.ok()) << read.error;
        HexGrid rules = LevelSolver::Board(read.level, 5, 8);
        int at = read.level.start;
        StartPlay(n);
        runner->RunFrames(2);
        auto* grid = runner->engine().FindFirst<GridManager>();
        for (std::size_t m = 0; m < read.level.solution.size(); ++m) {
            SCOPED_TRACE("move " + std::to_string(m + 1));
            EXPECT_EQ(ShownArrows(), rules.Arrows(at));
            ExpectStatuses(*grid, rules);
            const Directions d = read.level.solution[m];
            ASSERT_TRUE(TapArrow(d));
            Settle();
            if (m == 0) {
                // The undo frees every box the move entered: the board is as before it.
                ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
                Settle();
                EXPECT_EQ(bee()->BeeCurrentTile(), at);
                EXPECT_EQ(ShownArrows(), rules.Arrows(at));
                ExpectStatuses(*grid, rules);
                ASSERT_TRUE(TapArrow(d));
                Settle();
            }
            auto next = LevelSolver::Play(rules, at, {d});
            ASSERT_TRUE(next.has_value());
            at = *next;
            EXPECT_EQ(bee()->BeeCurrentTile(), at);
        }
        EXPECT_TRUE(ShownArrows().empty());
        runner->RunSeconds(1.1);
        EXPECT_TRUE(Shown("Canvas/GameWinPopup"));
        EXPECT_EQ(store().GetInt("level_status" + std::to_string(n + 1), 0), 1);
    }
}
