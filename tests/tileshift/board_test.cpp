/*
 * Checks the sliding board from its geometry up to the finished picture: cell distances, the cut
 * of the picture, the shuffle, taps, gliding tiles and the delayed win check. Most tests start the
 * game through the fixture, tap cells on the board as read from the screen, and compare that with
 * the game's own cell numbers. The board's order changes at the moment of a tap while the tile's
 * position follows over several frames, so tests let the glide end before they rely on positions.
 * A few tests build a bare engine of their own to watch one script without the game around it.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/video/camera.h"
#include "platform/ui/picture_pieces.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tileshift/game_script.h"
#include "tileshift/level_selection.h"
#include "tileshift/rules/board_shuffle.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/screens/play_screen.h"
#include "tileshift/stopwatch.h"
#include "tileshift/tile_script.h"
#include "tileshift_fixture.h"

using Tileshift::PlayScreen;

class Board : public TileshiftFixture {
protected:
    std::vector<int> Numbers() { return game()->CellNumbers(); }
    // The cells around the empty one: orthogonal neighbours, diagonal ones and those two away.
    static std::vector<int> Around(int empty, int size, bool orthogonal) {
        // For an empty cell 8 on a 3 x 3 board the orthogonal call gives 5 and 7, the other call
        // 0, 1, 2, 3, 4 and 6.
        std::vector<int> out;
        const int r = empty / size, c = empty % size;
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc) {
                const int rr = r + dr, cc = c + dc;
                // Row and column are checked separately, since a column off the edge would
                // otherwise turn into a valid cell number in the neighbouring row.
                if ((dr == 0 && dc == 0) || rr < 0 || cc < 0 || rr >= size || cc >= size) continue;
                // A row and column distance of 1 in total means sharing an edge; a diagonal
                // neighbour has 2.
                const bool next = std::abs(dr) + std::abs(dc) == 1;
                if (next == orthogonal) out.push_back(rr * size + cc);
            }
        return out;
    }
};

TEST_F(Board, OnlyTheOrthogonalNeighboursOfTheEmptyCellLieWithinTheSwapDistance) {
    for (int cells : {3, 4}) {
        engine::Engine e;
        const auto t = PlayScreen::Grid(cells, cells == 3 ? PlayScreen::kSmallSpacing : PlayScreen::kLargeSpacing);
        engine::Object* grid = e.Create(t.shape, t.position);
        ASSERT_EQ(grid->ChildCount(), static_cast<std::size_t>(cells * cells));
        // One distance has to separate the two kinds of pairs: above the spacing of cells that
        // share an edge, and no more than that of the closest other pair, the diagonal one.
        // Changing a spacing or the swap distance alone can break this.
        const float reach = Tileshift::LevelTable::SwapDistance(cells);
        for (int a = 0; a < cells * cells; ++a)
            for (int b = 0; b < cells * cells; ++b) {
                if (a == b) continue;
                const float d = engine::Vector3::Distance(grid->Child(a)->position(), grid->Child(b)->position());
                const bool next = std::abs(a / cells - b / cells) + std::abs(a % cells - b % cells) == 1;
                EXPECT_EQ(d < reach, next) << cells << "x" << cells << " cells " << a << " and " << b << " are " << d << " apart";
                // With every cell at depth zero, the distance between two cells depends on their
                // row and column alone.
                EXPECT_EQ(grid->Child(a)->position().z, 0.0f);
            }
        // Tiles numbered in cell order, the last cell empty with its picture hidden.
        for (int k = 0; k + 1 < cells * cells; ++k) EXPECT_EQ(grid->Child(k)->GetComponent<Tileshift::TileScript>()->number, k + 1);
        engine::Object* last = grid->Child(static_cast<std::size_t>(cells * cells - 1));
        EXPECT_EQ(last->GetComponent<Tileshift::TileScript>(), nullptr);
        EXPECT_FALSE(last->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_FALSE(last->FindChild("Square")->activeSelf());
    }
}

TEST_F(Board, ThePictureIsCutIntoPiecesInCellOrderAndShuffledSolvably) {
    // Levels 5 and 6 lie on either side of the step from the 3 x 3 grid to the 4 x 4 one.
    for (int level : {5, 6}) {
        StartPlay(level);
        runner->RunFrames(1);
        const int size = level == 5 ? 3 : 4;
        ASSERT_EQ(game()->GridSize(), size);
        EXPECT_EQ(game()->EmptySpaceIndex(), size * size - 1);
        // With the empty cell in the last place, a board can be solved exactly when its number of
        // inversions is even. Swapping just tiles 7 and 8 of a solved board gives one inversion,
        // and no series of moves undoes that.
        EXPECT_EQ(Tileshift::BoardShuffle::Inversions(Numbers()) % 2, 0);
        engine::Object* grid = game()->Grid();
        for (int k = 0; k < size * size; ++k) {
            // Child k keeps piece k even after the shuffle, which shows in the cell numbers and
            // not in the order of the children. On a 3 x 3 board, child 5 has its region at x =
            // 2/3 and y = 1/3.
            auto* sr = grid->Child(static_cast<std::size_t>(k))->FindChild("Square")->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(sr->sprite, Tileshift::LevelTable::PicturePath(level));
            EXPECT_FLOAT_EQ(sr->region.x, static_cast<float>(k % size) / static_cast<float>(size)) << k;
            EXPECT_FLOAT_EQ(sr->region.y, static_cast<float>(k / size) / static_cast<float>(size)) << k;
            EXPECT_FLOAT_EQ(sr->region.w, 1.0f / static_cast<float>(size));
        }
        auto* camera = engine::Camera::Main();
        // The expected size comes to 5.6 for both grids, so the camera does not depend on the
        // number of cells.
        EXPECT_NEAR(camera->orthographicSize, 1920.0f / 1080 * 3.15f, 1e-4f);
    }
}

TEST_F(Board, TapsMoveOnlyNeighboursAndEveryTapSchedulesAWinCheck) {
    for (int level : {1, 7}) {
        // The level is unlocked in the store before the start, so that its cell can be opened from
        // the menu.
        Prefill().SetInt("level_" + std::to_string(level), 1);
        Start();
        OpenLevel(level);
        const int size = game()->GridSize();
        // The taps that must change nothing come first; then each neighbour is moved and moved
        // back, so every tap of a round starts from the same board.
        for (bool orthogonal : {false, true}) {
            const int empty = game()->EmptySpaceIndex();
            for (int cell : Around(empty, size, orthogonal)) {
                const auto before = Numbers();
                const auto board = ReadBoard();
                TapCell(board, cell);
                // The check is scheduled even when the tap moves nothing.
                EXPECT_TRUE(game()->WinCheckPending()) << cell;
                if (!orthogonal) {
                    EXPECT_EQ(Numbers(), before) << "cell " << cell << " is not next to the empty cell " << empty;
                    EXPECT_EQ(game()->EmptySpaceIndex(), empty);
                    continue;
                }
                EXPECT_EQ(game()->EmptySpaceIndex(), cell);
                EXPECT_EQ(Numbers()[static_cast<std::size_t>(empty)], before[static_cast<std::size_t>(cell)]);
                // A tap is measured from where the tile is at that moment, so the glide has to end
                // before the tile is sent back.
                Settle(30);
                // Back again, so the next neighbour is tried from the same empty cell.
                TapCell(ReadBoard(), empty);
                EXPECT_EQ(game()->EmptySpaceIndex(), empty);
                EXPECT_EQ(Numbers(), before);
                Settle(30);
            }
        }
    }
}

TEST_F(Board, AGlidingTileIsMeasuredFromWhereItIsAndTheEmptyCellJumpsToItsTarget) {
    Start();
    OpenLevel(1);
    auto board = ReadBoard();
    const int empty = game()->EmptySpaceIndex();  // the bottom-right cell
    // Three cells to a row, so three less is the same column one row up.
    const int above = empty - 3;
    TapCell(board, above);  // the tile above glides down; the empty cell is now above
    ASSERT_EQ(game()->EmptySpaceIndex(), above);
    // The game's list already has the tile under its new cell, although its object has hardly left
    // the old one. Its target is therefore the centre of the bottom-right cell.
    Tileshift::TileScript* tile = game()->tiles[static_cast<std::size_t>(empty)].Get();
    const engine::Vector3 cellPos = tile->targetPosition;
    // Two frames later it is still on its way; tap where it is now: it is nearer the empty cell than
    // its target, and moves back; the empty cell takes the tile's target cell, not its position.
    // The glide is a fifth of the way a frame, whatever the frame time.
    const engine::Vector3 before = tile->object().position();
    runner->RunFrames(1);
    const engine::Vector3 now = tile->object().position();
    ASSERT_FALSE(now == cellPos);
    const engine::Vector3 expected = before + (cellPos - before) * 0.2f;
    EXPECT_NEAR(now.x, expected.x, 1e-4f);
    EXPECT_NEAR(now.y, expected.y, 1e-4f);
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreen(now);
    // The camera's y grows upwards and the tap's y downwards, hence the subtraction from the
    // screen height of 1920.
    runner->Tap(screen.x, 1920 - screen.y);
    EXPECT_EQ(game()->EmptySpaceIndex(), empty);
    // Object 9 is the empty cell. Had it taken the position of the gliding tile, it would stand
    // between two cells, and later distances would be measured from there.
    EXPECT_TRUE(engine().FindPath("Grid3/9")->position() == cellPos);
}

TEST_F(Board, ShufflingDuringPlayBringsTheEmptyCellHomeAndKeepsTheClock) {
    Start();
    OpenLevel(1);
    // Cell 8 is empty after the deal, so this taps cell 7 and takes the empty cell away from its
    // home.
    TapCell(ReadBoard(), game()->EmptySpaceIndex() - 1);
    ASSERT_NE(game()->EmptySpaceIndex(), 8);
    Settle(60);
    auto* sw = engine().FindFirst<Tileshift::Stopwatch>();
    const int ticks = sw->minutes * 60 + sw->seconds;
    ASSERT_TRUE(runner->TapObject("Canvas/TopBar/ShuffleBtn"));
    EXPECT_EQ(game()->EmptySpaceIndex(), 8);
    // Even inversions prove a solvable board only while the empty cell is in the last place, so
    // this relies on the check before it.
    EXPECT_EQ(Tileshift::BoardShuffle::Inversions(Numbers()) % 2, 0);
    // The clock may tick on during the tap, but it must not start over.
    EXPECT_GE(sw->minutes * 60 + sw->seconds, ticks);
    Settle(60);
    // The empty cell stands in the bottom-right cell again, every tile at its target, and the board
    // on the screen is the cell order the rules shuffled.
    const auto b = ReadBoard();
    EXPECT_EQ(b.cells.back(), -1);
    EXPECT_EQ(b.cells, Numbers());
    for (auto& t : game()->tiles)
        if (t) {
            EXPECT_TRUE(t->object().position() == t->targetPosition);
        }
}

TEST_F(Board, ALevelWithoutAPictureIsReported) {
    StartPlay(13);  // no such level: no picture, and the 3 x 3 grid
    runner->RunFrames(1);
    bool named = false;
    // Other errors may be logged too, so it is enough that one line names the level.
    for (const auto& line : engine::Log::Errors()) named = named || line.find("level 13 has no picture") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(game()->GridSize(), 3);
}

TEST_F(Board, TheWinIsCheckedATenthOfASecondAfterTheLastTap) {
    VibratingSettings();
    Start();
    OpenLevel(1);
    // Stops one move short and returns the cell whose tap completes the picture, or a negative
    // number if there is none.
    const int last = SolveByTaps(true);
    ASSERT_GE(last, 0);
    TapCell(ReadBoard(), last);
    EXPECT_TRUE(pulses().empty()) << "a tap vibrated";
    EXPECT_FALSE(game()->IsComplete()) << "not at once";
    EXPECT_TRUE(game()->WinCheckPending());
    // The two waits lie on either side of the tenth of a second: 0.05 s is too early, 0.11 s in
    // all is past it.
    runner->RunSeconds(0.05);
    EXPECT_FALSE(game()->IsComplete());
    runner->RunSeconds(0.06);
    EXPECT_TRUE(game()->IsComplete());
    EXPECT_EQ(store().GetInt("level_2", 0), 1);
    EXPECT_EQ(pulses().size(), 1u) << "the completed picture vibrates once";
}

TEST_F(Board, ACellNotNamedByANumberIsReportedAndTheOthersAreStillFilled) {
    engine::Log::SetEcho(false);
    // The log is shared by the whole test program; without clearing it, errors of earlier tests
    // would be counted here.
    engine::Log::Clear();
    engine::Engine e;
    engine::Object* content = e.CreateObject("Content");
    // The bad name comes first, so a loop that gave up on it would leave cell 1 unfilled.
    for (const char* name : {"oops", "1"}) {
        engine::Object* cell = e.CreateObject(name, content);
        e.CreateObject("Celeb Name", cell)->AddComponent<engine::Text>();
    }
    auto* selection = e.CreateObject("LevelSelection")->AddComponent<Tileshift::LevelSelection>();
    selection->content = content;
    e.Step(1.0 / 60);
    int named = 0;
    // Adds 1 for each matching line, so a cell reported twice would fail the test.
    for (const auto& line : engine::Log::Errors()) named += line.find("cell \"oops\" is not named by a level number") != std::string::npos;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(content->FindChild("1")->FindChild("Celeb Name")->GetComponent<engine::Text>()->text, "Locked")
        << "without a store nothing is unlocked";
}

TEST(PicturePieces, CutsInCellOrderAndNamesAMissingFile) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    const auto pieces = engine::PicturePieces::Load("tileshift/pictures/coral_reef.svg", 4, 4);
    ASSERT_EQ(pieces.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        const auto& p = pieces[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.sprite, "tileshift/pictures/coral_reef.svg");
        EXPECT_FLOAT_EQ(p.region.x, static_cast<float>(k % 4) * 0.25f);
        EXPECT_FLOAT_EQ(p.region.y, static_cast<float>(k / 4) * 0.25f);
        EXPECT_FLOAT_EQ(p.region.w, 0.25f);
        EXPECT_FLOAT_EQ(p.region.h, 0.25f);
    }
    EXPECT_TRUE(engine::Log::Errors().empty());
    // A failed load gives an empty list and one logged error; the two failures here are checked
    // below in the order they happen.
    EXPECT_TRUE(engine::PicturePieces::Load("tileshift/pictures/no_such_picture.svg", 3, 3).empty());
    EXPECT_TRUE(engine::PicturePieces::Load("tileshift/pictures/coral_reef.svg", 0, 3).empty());
    ASSERT_EQ(engine::Log::Errors().size(), 2u);
    EXPECT_EQ(engine::Log::Errors()[0], "content/tileshift/pictures/no_such_picture.svg: the picture is missing");
    EXPECT_NE(engine::Log::Errors()[1].find("cannot be cut into 0 x 3"), std::string::npos);
    engine::Log::SetEcho(true);
}

TEST_F(Board, TheBoardLiesBetweenTheBarsInTheMiddleOfTheirRoom) {
    for (int level : {1, 6}) {
        StartPlay(level);
        runner->RunFrames(1);
        auto* camera = engine::Camera::Main();
        const auto board = engine::UiLayout::ScreenRect(*engine().FindPath("BoardBacking"), camera);
        const auto top = engine::UiLayout::ScreenRect(*engine().FindPath("Canvas/TopBar"), camera);
        const auto bottom = engine::UiLayout::ScreenRect(*engine().FindPath("Canvas/BottomPart"), camera);
        // Each rectangle is optional, and reading an empty one below would be undefined behaviour,
        // so the test has to end here if one is absent.
        ASSERT_TRUE(board && top && bottom);
        EXPECT_GE(board->y, top->y + top->h) << level;
        EXPECT_LE(board->y + board->h, bottom->y) << level;
        // Screen y grows downwards, so each gap is a lower edge subtracted from the next upper
        // edge.
        const float above = board->y - (top->y + top->h), below = bottom->y - (board->y + board->h);
        EXPECT_NEAR(above, below, 2.0f) << level;
        // Every cell of the grid inside the backing.
        engine::Object* grid = game()->Grid();
        for (std::size_t k = 0; k < grid->ChildCount(); ++k) {
            auto cell = engine::UiLayout::ScreenRect(*grid->Child(k), camera);
            ASSERT_TRUE(cell);
            EXPECT_GE(cell->x, board->x);
            EXPECT_LE(cell->x + cell->w, board->x + board->w);
        }
    }
}

// The share of the way covered has to depend on elapsed time, not on the number of frames. Ten
// frames at 60 a second leave 0.8 to the tenth power, about 0.107, of the way, so the tile is at
// 2.68 of 3. One frame at 6 a second lasts as long and must reach the same place; a fixed fifth
// would reach only 0.6.
TEST(TileGlide, TakesAsLongAtAnyFrameRate) {
    // The same glide watched at 60, 12 and 6 frames a second: where the tile is after the same time.
    auto after = [](double fps, double seconds) {
        engine::Engine e;
        engine::Object* tile = e.CreateObject("Tile");
        auto* script = tile->AddComponent<Tileshift::TileScript>();
        e.Step(1.0 / fps);
        script->targetPosition = {3, 0, 0};
        // Rounded, because a product such as 2/3 * 12 could fall just below 8 and lose a frame if
        // it were cut off.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * fps)); ++i) e.Step(1.0 / fps);
        return tile->position().x;
    };
    // Times every one of those frame rates reaches in whole frames.
    for (double seconds : {1.0 / 6, 1.0 / 3, 2.0 / 3}) {
        const float smooth = after(60, seconds);
        EXPECT_GT(smooth, 0.5f) << seconds;
        EXPECT_NEAR(after(12, seconds), smooth, 0.01f) << seconds;
        EXPECT_NEAR(after(6, seconds), smooth, 0.01f) << seconds;
    }
    // At 60 frames a second it is a fifth of the way each frame.
    EXPECT_NEAR(after(60, 1.0 / 60), 3 * 0.2f, 1e-5f);
    // Arrived (to the engine's equality) within about a second, whatever the frame rate.
    for (double fps : {60.0, 6.0}) EXPECT_NEAR(after(fps, 1.2), 3.0f, 1e-5f) << fps;
}
