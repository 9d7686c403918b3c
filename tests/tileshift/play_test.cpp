/*
 * Plays whole games the way a player does, from the menu through a solved picture to the
 * congratulation screen and on to the next picture or back to the menu. The tests tap objects by
 * their path, then check the texts on the screen together with the stored values and the logged
 * events. A completed level n stores its time under high_score n and opens level n + 1. Stored
 * values are prefilled before the start, and the clock moves only with the frames the runner
 * plays, which makes times repeatable.
 */
#include "platform/core/engine.h"
#include "tileshift/game_script.h"
#include "tileshift/rules/level_table.h"
#include "tileshift/rules/time_text.h"
#include "tileshift/stopwatch.h"
#include "tileshift/tile_script.h"
#include "tileshift_fixture.h"
#include "tileshift_rules/puzzle_solver.h"

namespace {
// Every path on the congratulation screen is built by appending to this one.
const std::string kCongrats = "Canvas/CongratsUI";
}

class Play : public TileshiftFixture {
protected:
    // Time of the play as the timer counts it (its ticks).
    int Ticks() {
        auto* sw = engine().FindFirst<Tileshift::Stopwatch>();
        // Without a stopwatch the result is -1, which no real time can equal.
        return sw ? sw->minutes * 60 + sw->seconds : -1;
    }
};

TEST_F(Play, TheFirstPictureSolvedByTapsEndsThePlayOnce) {
    Start();
    OpenLevel(1);
    EXPECT_EQ(Events("level_start", "1"), 1);
    EXPECT_EQ(TextOf("Canvas/TopBar/CelebName"), "Autumn Forest");
    EXPECT_EQ(TextOf("Canvas/TopBar/BestBox/Value"), "Best: 00m:00s");
    EXPECT_EQ(ImageOf("Canvas/BottomPart/RefFrame/RefImage"), "tileshift/pictures/autumn_forest.svg");
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->GridSize(), 3);
    EXPECT_FALSE(PuzzleSolver::Solved(ReadBoard().cells)) << "the fixed seed deals a shuffled board";

    SolveByTaps();
    ASSERT_TRUE(game()->IsComplete());
    // Read at completion and compared again once the congratulation screen is up, to show that the
    // clock stood still in between.
    const int time = Ticks();
    EXPECT_GT(time, 1);
    // Cell 9 was the empty one, its picture hidden during play.
    EXPECT_TRUE(Shown("Grid3/9/Square")) << "the missing piece is shown";
    EXPECT_FALSE(Shown("BoardBacking"));
    EXPECT_EQ(store().GetInt("level_2", 0), 1);
    EXPECT_EQ(store().GetInt("high_score1", 0), time);
    EXPECT_EQ(Events("level_finished", "1"), 1);
    EXPECT_EQ(runner->host().ads().requests(), 1);

    // Taps in the second before the congratulation screen change nothing, and the timer has stopped.
    const auto before = ReadBoard();
    // On the solved board the empty cell is 8: cells 5 and 7 are its neighbours and would move in
    // a running game, 8 is the empty cell itself and 0 lies far from it.
    for (int cell : {5, 7, 8, 0}) TapCell(before, cell);
    ASSERT_TRUE(runner->TapObject("Canvas/TopBar/ShuffleBtn"));
    runner->RunFrames(20);
    EXPECT_EQ(ReadBoard().cells, before.cells);
    EXPECT_EQ(Events("level_finished", "1"), 1);
    EXPECT_EQ(runner->host().ads().requests(), 1);
    // The screen waits about a second after completion, and the few frames so far are not enough.
    EXPECT_FALSE(Shown(kCongrats));

    runner->RunSeconds(1.0);
    ASSERT_TRUE(Shown(kCongrats));
    EXPECT_EQ(engine().FindPath("Grid3"), nullptr) << "the grid is gone";
    EXPECT_EQ(Ticks(), time);
    EXPECT_EQ(TextOf(kCongrats + "/Times/PlayerTime"), Tileshift::TimeText::Duration(time));
    EXPECT_EQ(TextOf(kCongrats + "/Times/BestTime"), Tileshift::TimeText::Duration(time));
    EXPECT_TRUE(Shown(kCongrats + "/Times/NewHighScore"));
    EXPECT_EQ(TextOf(kCongrats + "/BottomPart/NextName"), "City At Night");
    EXPECT_EQ(ImageOf(kCongrats + "/BottomPart/NextFrame/NextImage"), "tileshift/pictures/city_at_night.svg");
    EXPECT_FALSE(Shown(kCongrats + "/NewGame"));
    EXPECT_EQ(Events("level_finished", "1"), 1);

    // Next picture: the same screen again, with level 2.
    ASSERT_TRUE(runner->TapObject(kCongrats + "/BottomPart/NextBtn"));
    runner->RunFrames(2);
    EXPECT_EQ(store().GetInt("selected_level", 0), 2);
    // Screen 1 is the play screen, screen 0 the menu.
    EXPECT_EQ(engine().currentScreen(), 1);
    EXPECT_EQ(TextOf("Canvas/TopBar/CelebName"), "City At Night");
    EXPECT_FALSE(Shown(kCongrats));
}

// The same deal and the same taps take the same time, so a stored best can be set just around it.
TEST_F(Play, ABestTimeIsKeptUntilAFasterOneComes) {
    Start();
    OpenLevel(1);
    SolveByTaps();
    const int time = Ticks();
    // The case below stores time - 1, which must stay above zero, since a stored zero or less
    // counts as no best time.
    ASSERT_GT(time, 2);
    struct Case {
        int stored;
        int kept;
        bool badge;
    };
    // Only a strictly faster time replaces the best and earns the badge; an equal one does not. In
    // the last case nothing is stored, so the result of the play before must not carry over into
    // it.
    for (const Case& c : {Case{time - 1, time - 1, false}, Case{time, time, false}, Case{time + 1, time, true}, Case{0, time, true}}) {
        Prefill().SetInt("level_1", 1);
        if (c.stored) Prefill().SetInt("high_score1", c.stored);
        Start();
        OpenLevel(1);
        SolveByTaps();
        // The stored values are set one second around the first time, so a replay of another
        // length would make the expectations below meaningless.
        ASSERT_EQ(Ticks(), time) << "the replay took another time";
        EXPECT_EQ(store().GetInt("high_score1", 0), c.kept) << c.stored;
        runner->RunSeconds(1.1);
        EXPECT_EQ(Shown(kCongrats + "/Times/NewHighScore"), c.badge) << c.stored;
        EXPECT_EQ(TextOf(kCongrats + "/Times/BestTime"), Tileshift::TimeText::Duration(c.kept)) << c.stored;
    }
}

// Stored data may come from a damaged file or another tool. The first picture is always open, and a
// best time below none counts as none: shown as none, and beaten by the next completion.
TEST_F(Play, StoredValuesNeverLockThePlayerOut) {
    const std::string cell = "Canvas/LevelSelection/Content/1/";
    struct Case {
        const char* key;
        int stored;
    };
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
    for (const Case& c : {Case{"level_1", 2}, Case{"level_1", -1}, Case{"high_score1", -5}, Case{"high_score1", -2147483647 - 1}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Prefill().SetInt(c.key, c.stored);
        Start();
        ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/PlayBtn"));
        EXPECT_EQ(TextOf(cell + "Celeb Name"), "Autumn Forest");
        EXPECT_EQ(TextOf(cell + "Status"), "Best: 00m:00s");
        // Opening the level selection has already set the stored value back to 1, before any level
        // is chosen.
        EXPECT_EQ(store().GetInt("level_1", 0), 1);
        ASSERT_TRUE(runner->TapObject("Canvas/LevelSelection/Content/1"));
        Settle(60);
        ASSERT_EQ(engine().currentScreen(), 1);
        EXPECT_EQ(TextOf("Canvas/TopBar/BestBox/Value"), "Best: 00m:00s");
        SolveByTaps();
        const int time = Ticks();
        EXPECT_EQ(store().GetInt("high_score1", 0), time);
        runner->RunSeconds(1.1);
        EXPECT_TRUE(Shown(kCongrats + "/Times/NewHighScore"));
        EXPECT_EQ(TextOf(kCongrats + "/Times/BestTime"), Tileshift::TimeText::Duration(time));
        // The menu again: the cell shows the picture and the time just made.
        ASSERT_TRUE(runner->TapObject(kCongrats + "/MenuBtn"));
        runner->RunFrames(2);
        ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/PlayBtn"));
        EXPECT_EQ(TextOf(cell + "Celeb Name"), "Autumn Forest");
        EXPECT_EQ(TextOf(cell + "Status"), "Best: " + Tileshift::TimeText::Duration(time));
    }
}

TEST_F(Play, CompletingAPictureUnlocksTheNextCellOnTheNextVisit) {
    Prefill().SetInt("level_3", 1);
    Start();
    OpenLevel(3);
    SolveByTaps();
    const int time = Ticks();
    runner->RunSeconds(1.1);
    ASSERT_TRUE(runner->TapObject(kCongrats + "/MenuBtn"));
    runner->RunFrames(2);
    ASSERT_EQ(engine().currentScreen(), 0);
    runner->TapObject("Canvas/MainMenu/PlayBtn");
    const std::string cells = "Canvas/LevelSelection/Content/";
    EXPECT_EQ(TextOf(cells + "4/Celeb Name"), "Desert Oasis");
    EXPECT_EQ(TextOf(cells + "4/Status"), "Best: 00m:00s");
    EXPECT_EQ(TextOf(cells + "3/Status"), "Best: " + Tileshift::TimeText::Duration(time));
    // One completion opens one level, not those after it.
    EXPECT_EQ(TextOf(cells + "5/Celeb Name"), "Locked");
    ASSERT_TRUE(runner->TapObject(cells + "4"));
    runner->RunFrames(1);
    EXPECT_EQ(store().GetInt("selected_level", 0), 4);
}

TEST_F(Play, TheBackKeyDuringPlayGoesToTheMenuAndStoresNothing) {
    Start();
    OpenLevel(1);
    // Moves a piece first, so the play is left with something in progress.
    TapCell(ReadBoard(), 5);
    runner->Key("Escape");
    runner->RunFrames(2);
    EXPECT_EQ(engine().currentScreen(), 0);
    EXPECT_TRUE(Shown("Canvas/MainMenu")) << "the menu screen opens on its main menu";
    // Asks for the key itself, since reading it with a default of 0 could not tell a stored zero
    // from nothing stored.
    EXPECT_FALSE(store().HasKey("high_score1"));
    EXPECT_FALSE(store().HasKey("level_2"));
    EXPECT_EQ(Events("level_finished", "1"), 0);
}

TEST_F(Play, TheTimerTicksOnGameTimeAndStandsStillWhilePaused) {
    Start();
    OpenLevel(1);  // one second of frames has passed: the tick at the start, then one more
    auto* sw = engine().FindFirst<Tileshift::Stopwatch>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(TextOf("Canvas/TopBar/TimeBox/Value"), sw->GetTime());
    const int at = Ticks();
    engine().SetPaused(true);
    runner->RunFrames(300);  // five seconds of frames in the background
    EXPECT_EQ(Ticks(), at);
    engine().SetPaused(false);
    // The clock shows at seconds and needs 59 - at more ticks, a second apart: from 2 that is 57
    // seconds. The extra hundredth makes sure the last of them has come.
    runner->RunSeconds(59.0 - at + 0.01);
    EXPECT_EQ(TextOf("Canvas/TopBar/TimeBox/Value"), "00:59");
    // The sixtieth tick carries into the minutes and sets the seconds back to zero.
    runner->RunSeconds(1.0);
    EXPECT_EQ(TextOf("Canvas/TopBar/TimeBox/Value"), "01:00");
    EXPECT_EQ(sw->minutes, 1);
    EXPECT_EQ(sw->seconds, 0);
}

TEST_F(Play, TheFirstTickComesWithTheFirstFrameThenOneEverySecond) {
    // Opens the play screen directly, without the menu, so the first frame of the clock can be
    // watched.
    StartPlay(6);
    runner->RunFrames(1);
    EXPECT_EQ(TextOf("Canvas/TopBar/TimeBox/Value"), "00:01");
    // At 0.95 seconds after the first tick the second is not yet due; 0.1 more brings it to 1.05
    // and the tick has come.
    runner->RunSeconds(0.95);
    EXPECT_EQ(Ticks(), 1);
    runner->RunSeconds(0.1);
    EXPECT_EQ(Ticks(), 2);
    EXPECT_EQ(game()->GridSize(), 4);
    EXPECT_EQ(Events("level_start", "6"), 0) << "nothing started the analytics service on this screen alone";
}

TEST_F(Play, TheLastTwoPicturesOfferTheLastOneThenANewGame) {
    // Level 11 has to be unlocked here, as a fresh store opens only the first picture.
    Prefill().SetInt("level_11", 1);
    Start();
    OpenLevel(11);
    EXPECT_EQ(game()->GridSize(), 4);
    SolveByTaps();
    ASSERT_TRUE(game()->IsComplete());
    runner->RunSeconds(1.1);
    EXPECT_EQ(TextOf(kCongrats + "/BottomPart/NextName"), "Windmill Meadow");
    EXPECT_EQ(ImageOf(kCongrats + "/BottomPart/NextFrame/NextImage"), "tileshift/pictures/windmill_meadow.svg");
    EXPECT_EQ(store().GetInt("level_12", 0), 1);
    ASSERT_TRUE(runner->TapObject(kCongrats + "/BottomPart/NextBtn"));
    runner->RunFrames(60);
    EXPECT_EQ(game()->SelectedLevel(), 12);
    SolveByTaps();
    runner->RunSeconds(1.1);
    // After the last level there is no next picture to name, so the new game part takes the place
    // of the usual bottom part. The two are not shown together.
    EXPECT_FALSE(Shown(kCongrats + "/BottomPart"));
    EXPECT_TRUE(Shown(kCongrats + "/NewGame"));
    EXPECT_EQ(Events("level_finished", "12"), 1);
    // A new game starts again from the first picture.
    ASSERT_TRUE(runner->TapObject(kCongrats + "/NewGame/NewGameBtn"));
    runner->RunFrames(2);
    // A new game leads straight into level 1 without passing through the menu.
    EXPECT_EQ(game()->SelectedLevel(), 1);
}
