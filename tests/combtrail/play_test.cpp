/*
 * Drives the Combtrail play screen through a headless runner and checks what a player would see,
 * hear and find stored. A test starts a level with StartPlay, taps arrows or buttons by path, lets
 * the bee land with Settle, and then reads popups, texts, sounds and the store. Stored values have
 * to be written through Prefill before StartPlay, because the level reads them as it opens. Most
 * of the tests use the small levels built by TestLevels, whose line order gives the level numbers.
 * The store keys honey_count, level_statusN and taken_hint link the steps: hints spend honey, wins
 * add it and unlock the next level.
 */
#include <string>

#include "combtrail/rules/level_reader.h"
#include "combtrail_fixture.h"
#include "common/analytics_events.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using Combtrail::Directions;

namespace {
// One grid row of eight tokens without a box; a level here is five such rows of eight columns.
const std::string kEmpty = "-,-,-,-,-,-,-,-";

// Three levels of the test's own (the tutorial stays out of level 3):
//  1, 3: the bee at (2,1); three boxes to its right, then an inactive tile; one more box under the last.
//  2:    the bee in the middle of a row of three: either way strands the other end.
//  4:    level 3 again, its written solution starting with a move that enters nothing.
//  5:    level 3 again, its written solution one move short of the win.
std::string TestLevels() {
    // Start 18 counts from one, so it is index 17 = 2*8+1, the tile (2,1). Right enters columns 2,
    // 3 and 4 and stops before the inactive tile at column 5; BottomRight from the even row 2
    // keeps the column and enters (3,4), the last box.
    const std::string row = LevelLine({kEmpty, kEmpty, "-,0,0,0,0,1,-,-", "-,-,-,-,0,-,-,-", kEmpty}, 18, "Right,BottomRight");
    // Start 19 is index 18, the tile (2,2), with one box on each side. The reader checks only that
    // moves are direction names, so a written solution that cannot win still loads.
    const std::string stuck = LevelLine({kEmpty, kEmpty, "-,0,0,0,-,-,-,-", kEmpty, kEmpty}, 19, "Left,Right");
    // 4: level 3 with a solution whose first move enters nothing.
    const std::string badStart = LevelLine({kEmpty, kEmpty, "-,0,0,0,0,1,-,-", "-,-,-,-,0,-,-,-", kEmpty}, 18, "Left,Right,BottomRight");
    // Right alone leaves the box at (3,4) unvisited, which makes this a readable level with a
    // losing solution.
    const std::string short_ = LevelLine({kEmpty, kEmpty, "-,0,0,0,0,1,-,-", "-,-,-,-,0,-,-,-", kEmpty}, 18, "Right");
    // The position of a line is its level number, so inserting or reordering lines changes which
    // level the tests below open.
    return row + "\n" + stuck + "\n" + row + "\n" + badStart + "\n" + short_ + "\n";
}

// Number of advertisement requests the host has received so far.
int Requests(engine::HeadlessRunner& r) { return r.host().ads().requests(); }
}  // namespace

// Follows one win from first tap to payout, then replays the level. The win has two stages: the
// advertisement comes when the bee lands, while popup, honey and unlock come together one second
// later.
TEST_F(CombtrailFixture, WinningByTappingArrowsPaysHoneyUnlocksAndShowsTheWinPopupASecondLater) {
    StartPlay(3, TestLevels());
    AnalyticsEvents::InitializeAnalytics();
    runner->RunFrames(2);
    EXPECT_EQ(ShownArrows(), std::vector<Directions>{Directions::Right});
    EXPECT_EQ(TextOf("Canvas/TopBar/HoneyBox/HoneyCount"), "0");
    EXPECT_EQ(TextOf("Canvas/LevelTitle"), "LEVEL 3");

    ASSERT_TRUE(TapArrow(Directions::Right));
    EXPECT_TRUE(ShownArrows().empty()) << "arrows hide while the bee flies";
    // Played() returns the sounds since its last call and clears them, so each check covers only
    // what happened in between.
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/combtrail_click.wav"});
    Settle();
    EXPECT_EQ(ShownArrows(), std::vector<Directions>{Directions::BottomRight}) << "drawn on the box it leads to";
    ASSERT_TRUE(TapArrow(Directions::BottomRight));
    Settle();
    EXPECT_EQ(Requests(*runner), 1) << "the advertisement comes at once";
    EXPECT_FALSE(Shown("Canvas/GameWinPopup"));
    // Undo is tapped inside the second between landing and popup, when the move is still stored
    // but the level is already won.
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
    runner->RunFrames(2);
    EXPECT_FALSE(bee()->IsMoving()) << "a won level is not taken back";
    EXPECT_EQ(store().GetInt("honey_count", 0), 0);
    // The popup's delay is bracketed: at about 0.9 seconds nothing shows, and 0.15 later, at about
    // 1.05, it does. Changing the delay in the game means changing both numbers.
    runner->RunSeconds(0.9);
    EXPECT_FALSE(Shown("Canvas/GameWinPopup"));
    runner->RunSeconds(0.15);
    EXPECT_TRUE(Shown("Canvas/GameWinPopup"));
    EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/WinText"), "Awsome!\nyou have been awarded\n10 honey bottles");
    EXPECT_EQ(store().GetInt("honey_count", 0), 10);
    EXPECT_EQ(TextOf("Canvas/TopBar/HoneyBox/HoneyCount"), "10");
    // Winning level 3 sets the status key of level 3 + 1.
    EXPECT_EQ(store().GetInt("level_status4", 0), 1);
    // The list also holds other sounds, such as the second tap's click, so the win sound is
    // searched for and not compared by position.
    auto played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "audio/combtrail_win.wav"), played.end());
    const auto& events = runner->host().analytics().records();
    // Stops the test before front() and back() could be called on an empty list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().parameters, (std::map<std::string, std::string>{{"level_start", "3"}}));
    EXPECT_EQ(events.back().parameters, (std::map<std::string, std::string>{{"level_finished", "3"}}));

    // Replaying a level won before pays again.
    ASSERT_TRUE(runner->TapObject("Canvas/GameWinPopup/Panel/ReplayBtn"));
    runner->RunFrames(2);
    // Status 1 is a box not yet visited and 2 a visited one; (2,2) was visited in the first play.
    EXPECT_EQ(Status(2, 2), 1) << "a fresh board";
    ASSERT_TRUE(TapArrow(Directions::Right));
    Settle();
    ASSERT_TRUE(TapArrow(Directions::BottomRight));
    Settle();
    runner->RunSeconds(1.1);
    EXPECT_EQ(store().GetInt("honey_count", 0), 20);
}

// Stored honey may come from a damaged file or another tool: it is never below none, and a win at
// the largest count keeps it there instead of wrapping round.
TEST_F(CombtrailFixture, StoredHoneyStaysBetweenNoneAndTheLargestCount) {
    // The largest value of a 32-bit signed int.
    constexpr int kMost = 2147483647;
    // One stored count with what it leads to: the text in the top bar, which popup the hint button
    // opens, and the count after a win worth 10.
    struct Case {
        int stored;
        std::string shown;
        bool hintOpens;
        int afterWin;
    };
    // -5 counts as 0, so a win gives 10 and not 5. 2147483640 + 10 would pass the largest int by 3
    // and ends at kMost instead.
    for (const Case& c : {Case{-5, "0", false, 10}, Case{0, "0", false, 10}, Case{2147483640, "2147483640", true, kMost},
                          Case{kMost, "2147483647", true, kMost}}) {
        SCOPED_TRACE("stored honey " + std::to_string(c.stored));
        Prefill().SetInt("honey_count", c.stored);
        StartPlay(3, TestLevels());
        runner->RunFrames(2);
        EXPECT_EQ(TextOf("Canvas/TopBar/HoneyBox/HoneyCount"), c.shown);
        ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/HintBtn"));
        runner->RunFrames(1);
        EXPECT_EQ(Shown("Canvas/HintPopup"), c.hintOpens);
        EXPECT_EQ(Shown("Canvas/NotEnoughHoneyPopup"), !c.hintOpens);
        // Either popup is closed without buying, so the count after the win holds only the reward
        // and no hint's price.
        ASSERT_TRUE(runner->TapObject(c.hintOpens ? "Canvas/HintPopup/Panel/NoBtn" : "Canvas/NotEnoughHoneyPopup/Panel/OkBtn"));
        runner->RunFrames(1);
        ASSERT_TRUE(TapArrow(Directions::Right));
        Settle();
        ASSERT_TRUE(TapArrow(Directions::BottomRight));
        Settle();
        runner->RunSeconds(1.1);
        ASSERT_TRUE(Shown("Canvas/GameWinPopup"));
        EXPECT_EQ(store().GetInt("honey_count", 0), c.afterWin);
        EXPECT_EQ(TextOf("Canvas/TopBar/HoneyBox/HoneyCount"), std::to_string(c.afterWin));
        // Drops this run's runner so that the next case is prefilled and started from new.
        runner.reset();
    }
}

// A hint never takes the count below none, whoever asks for it.
TEST_F(CombtrailFixture, AHintNeverTakesHoneyBelowNone) {
    for (int stored : {3, -7}) {
        Prefill().SetInt("honey_count", stored);
        StartPlay(3, TestLevels());
        runner->RunFrames(2);
        // Called directly, past the button that asks for 10 honey first. The price is 5, so 3
        // would become -2 and -7 would become -12; both have to end at 0.
        gm()->TakeHint();
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(store().GetInt("honey_count", -1), 0) << stored;
        runner.reset();
    }
}

// From the middle of three boxes, Right enters (2,3) and leaves (2,1) out of reach, so the first
// move already loses.
TEST_F(CombtrailFixture, GettingStuckShowsTheLossPopupAndStoresNothing) {
    VibratingSettings();
    StartPlay(2, TestLevels());
    runner->RunFrames(2);
    EXPECT_EQ(ShownArrows(), (std::vector<Directions>{Directions::Left, Directions::Right}));
    ASSERT_TRUE(TapArrow(Directions::Right));
    EXPECT_TRUE(pulses().empty()) << "a tap vibrated";
    Settle();
    EXPECT_TRUE(Shown("Canvas/GameLoosePopup"));
    EXPECT_EQ(pulses().size(), 1u) << "the loss vibrates once";
    // back() has an element to return, since the tap's click was recorded and nothing has fetched
    // the list yet.
    EXPECT_NE(Played().back(), "audio/combtrail_win.wav");
    // Longer than the one second a win waits, so a win wrongly pending would have shown by now.
    runner->RunSeconds(1.5);
    EXPECT_FALSE(Shown("Canvas/GameWinPopup"));
    EXPECT_EQ(Requests(*runner), 0);
    // Checks for a missing key and not for 0, because a loss must not write at all.
    EXPECT_FALSE(store().HasKey("honey_count"));
    EXPECT_FALSE(store().HasKey("level_status3"));
    // The loss popup's undo takes the move back and the other way opens again.
    ASSERT_TRUE(runner->TapObject("Canvas/GameLoosePopup/Panel/UndoBtn"));
    Settle();
    EXPECT_FALSE(Shown("Canvas/GameLoosePopup"));
    EXPECT_EQ(ShownArrows(), (std::vector<Directions>{Directions::Left, Directions::Right}));
}

TEST_F(CombtrailFixture, UndoFliesBackOverAMoveThatEnteredThreeBoxes) {
    StartPlay(3, TestLevels());
    runner->RunFrames(2);
    ASSERT_TRUE(TapArrow(Directions::Right));
    // Undo is refused while the bee flies.
    runner->RunFrames(5);
    // Makes sure the undo below really falls into the flight; on a landed bee the tap would take
    // the move back.
    ASSERT_TRUE(bee()->IsMoving());
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
    EXPECT_EQ(bee()->totalPathCovered.size(), 0u) << "the move is stored when it ends";
    Settle();
    ASSERT_EQ(bee()->totalPathCovered.size(), 1u);
    EXPECT_EQ(bee()->totalPathCovered[0].size(), 4u) << "the start box and three boxes entered";
    // Tiles are numbered row * 8 + column from zero, so (2,4) is tile 20.
    EXPECT_EQ(bee()->BeeCurrentTile(), 2 * 8 + 4);
    for (int c : {2, 3, 4}) EXPECT_EQ(Status(2, c), 2);

    // Engine time, not wall time, so the measured flight does not depend on the machine's speed.
    const double before = runner->engine().time();
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
    EXPECT_TRUE(ShownArrows().empty());
    Settle();
    // Three tiles at 3 units a second: about one second back.
    EXPECT_NEAR(runner->engine().time() - before, 1.0, 0.1);
    EXPECT_EQ(bee()->BeeCurrentTile(), 2 * 8 + 1);
    EXPECT_EQ(Status(2, 1), 2) << "the box the move started from stays visited";
    for (int c : {2, 3, 4}) EXPECT_EQ(Status(2, c), 1);
    EXPECT_TRUE(bee()->totalPathCovered.empty());
    EXPECT_EQ(ShownArrows(), std::vector<Directions>{Directions::Right});
    // Nothing left to undo: nothing happens.
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
    runner->RunFrames(3);
    EXPECT_FALSE(bee()->IsMoving());
    EXPECT_EQ(ShownArrows(), std::vector<Directions>{Directions::Right});
}

// A bought hint reloads the level and plays its solution under a cover. The test checks the price,
// the blocked taps, the timing of the moves, and that the win unlocks but does not pay.
TEST_F(CombtrailFixture, AHintForHoneyReloadsAndPlaysTheSolutionWithoutPayingHoney) {
    Prefill().SetInt("honey_count", 10);
    StartPlay(3, TestLevels());
    AnalyticsEvents::InitializeAnalytics();
    runner->RunFrames(2);
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/HintBtn"));
    runner->RunFrames(1);
    ASSERT_TRUE(Shown("Canvas/HintPopup")) << "exactly 10 honey opens the hint popup";
    EXPECT_FALSE(Shown("Canvas/NotEnoughHoneyPopup"));
    ASSERT_TRUE(runner->TapObject("Canvas/HintPopup/Panel/YesBtn"));
    runner->RunFrames(1);
    EXPECT_EQ(store().GetInt("honey_count", 0), 5) << "a hint needs 10 and costs 5";

    // The reloaded level: the cover is up and the arrows ignore taps.
    ASSERT_TRUE(Shown("Canvas/NonClickableFilm"));
    // The reload has used up the flag; the default of -1 would show if the key were missing.
    EXPECT_EQ(store().GetInt("taken_hint", -1), 0);
    const double start = runner->engine().time();
    // TapArrow reports that the arrow was found and tapped, not that the tap had an effect, so
    // IsMoving is what shows the cover at work.
    ASSERT_TRUE(TapArrow(Directions::Right));
    EXPECT_FALSE(bee()->IsMoving()) << "the cover takes the tap";

    // Engine times at which the bee takes off and lands, gathered by watching IsMoving change from
    // frame to frame.
    std::vector<double> starts, ends;
    bool moving = false;
    runner->RunUntil(
        [&] {
            if (bee()->IsMoving() != moving) {
                moving = !moving;
                (moving ? starts : ends).push_back(runner->engine().time());
            }
            return Shown("Canvas/GameWinPopup");
        },
        60 * 10);
    // The written solution has two moves, so two flights; this also guards the indexing below.
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 2u);
    const double frame = runner->frameTime();
    // Changes are seen only once a frame, so the allowed error is given in frames.
    EXPECT_NEAR(starts[0] - start, 1.0, 1.5 * frame) << "one second before the first move";
    EXPECT_NEAR(starts[1] - ends[0], 0.5, 2.5 * frame) << "half a second after each move";
    EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/WinText"), "New level unlocked!");
    // 10 - 5 for the hint leaves 5; a paid win would have made it 15.
    EXPECT_EQ(store().GetInt("honey_count", 0), 5) << "no honey after a played solution";
    EXPECT_EQ(store().GetInt("level_status4", 0), 1);
    // The reload that plays the solution sends the hint event instead of a level start.
    std::vector<std::pair<std::string, std::string>> events;
    // Flattens the parameter maps into one list in sending order, so that a missing, extra or
    // misplaced event fails the comparison.
    for (const auto& e : runner->host().analytics().records())
        for (const auto& [key, value] : e.parameters) events.emplace_back(key, value);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"level_start", "3"}, {"Hint_Taken", "3"}, {"level_finished", "3"}}));
}

TEST_F(CombtrailFixture, ANewPlayerHasNoHoneyForAHint) {
    StartPlay(3, TestLevels());
    runner->RunFrames(2);
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/HintBtn"));
    runner->RunFrames(1);
    EXPECT_TRUE(Shown("Canvas/NotEnoughHoneyPopup"));
    EXPECT_FALSE(Shown("Canvas/HintPopup"));
    // Showing 0 and refusing the hint must not create the key.
    EXPECT_FALSE(store().HasKey("honey_count"));
    ASSERT_TRUE(runner->TapObject("Canvas/NotEnoughHoneyPopup/Panel/OkBtn"));
    runner->RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/NotEnoughHoneyPopup"));
}

// Replay is tapped before the one-second wait is over. The pending win belongs to the board that
// was left, so neither popup, honey nor unlock may follow.
TEST_F(CombtrailFixture, LeavingBeforeTheWinPopupDropsThePendingWin) {
    StartPlay(3, TestLevels());
    runner->RunFrames(2);
    ASSERT_TRUE(TapArrow(Directions::Right));
    Settle();
    ASSERT_TRUE(TapArrow(Directions::BottomRight));
    Settle();
    ASSERT_TRUE(runner->TapObject("Canvas/TopBar/ReplayBtn"));
    runner->RunSeconds(1.5);
    EXPECT_FALSE(Shown("Canvas/GameWinPopup"));
    EXPECT_FALSE(store().HasKey("honey_count"));
    EXPECT_FALSE(store().HasKey("level_status4"));
}

TEST_F(CombtrailFixture, TheBackKeyOpensTheQuitPopupOnceAndItsYesGoesHome) {
    StartPlay(3, TestLevels());
    runner->RunFrames(2);
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/QuitPopup"));
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/QuitPopup")) << "pressing it again changes nothing";
    ASSERT_TRUE(runner->TapObject("Canvas/QuitPopup/Panel/NoBtn"));
    runner->RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/QuitPopup"));
}

// Uses the shipped levels, as StartPlay gets no text of its own; 15 is the last of them.
TEST_F(CombtrailFixture, NextAfterTheLastLevelReplaysIt) {
    StartPlay(15);
    runner->RunFrames(2);
    ASSERT_TRUE(gm()->levelReady());
    // Play the written solution by tapping its arrows.
    std::string error;
    auto text = engine::Content::ReadText("combtrail/levels.txt", error);
    ASSERT_TRUE(text.has_value());
    auto level = Combtrail::LevelReader::Read(*text, 15, 5, 8);
    ASSERT_TRUE(level.ok());
    // Each move has to land before the next tap, because the arrows are hidden during a flight.
    for (Directions d : level.level.solution) {
        ASSERT_TRUE(TapArrow(d));
        Settle();
    }
    runner->RunSeconds(1.1);
    ASSERT_TRUE(Shown("Canvas/GameWinPopup"));
    EXPECT_EQ(store().GetInt("level_status16", 0), 1) << "the unlock of a level that does not exist";
    ASSERT_TRUE(runner->TapObject("Canvas/GameWinPopup/Panel/NextBtn"));
    runner->RunFrames(2);
    // Next would lead to 16; the selected level stays at 15 and the same board opens again.
    EXPECT_EQ(store().GetInt("selected_level", 0), 15);
    EXPECT_EQ(TextOf("Canvas/LevelTitle"), "LEVEL 15");
    EXPECT_FALSE(Shown("Canvas/GameWinPopup"));
}

TEST_F(CombtrailFixture, APlayedSolutionSkipsAMoveThatEntersNothing) {
    Prefill().SetInt("honey_count", 10);
    // Stands for a hint already bought, so StartPlay goes straight to playing the solution.
    Prefill().SetInt("taken_hint", 1);
    StartPlay(4, TestLevels());
    // Leaves room for the one-second lead, the flights with their half-second pauses, and the
    // second before the popup.
    runner->RunSeconds(6);
    EXPECT_TRUE(Shown("Canvas/GameWinPopup"));
    EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/WinText"), "New level unlocked!");
    // Of Left, Right, BottomRight, the first meets no box at (2,0), so three written moves give
    // two stored paths.
    EXPECT_EQ(bee()->totalPathCovered.size(), 2u) << "the empty move is not stored";
    EXPECT_EQ(engine::ContentFaults::Count(), 0) << "a solution that wins is played, not reported";
}

// A hint on a level whose written solution does not win would play it into a dead end under the
// cover: the level is played by hand, its hint is not sold, and the content fault is reported.
TEST_F(CombtrailFixture, ALevelWhoseSolutionDoesNotWinIsPlayedWithoutItsHint) {
    Prefill().SetInt("honey_count", 10);
    Prefill().SetInt("taken_hint", 1);  // a hint bought before: it is not played either
    StartPlay(5, TestLevels());
    runner->RunFrames(2);
    EXPECT_EQ(engine::ContentFaults::Count(), 1);
    const auto errors = engine::Log::Errors();
    ASSERT_FALSE(errors.empty());
    // The message has to name the file and the level, so that whoever edits the levels can find
    // the line.
    EXPECT_NE(errors.back().find(levelsFile() + ": level 5: the solution does not win"), std::string::npos) << errors.back();
    EXPECT_FALSE(Shown("Canvas/NonClickableFilm"));
    EXPECT_EQ(store().GetInt("taken_hint", -1), 0);
    // A played solution starts after one second, so two seconds without a flight show that none
    // was begun.
    runner->RunSeconds(2);
    EXPECT_FALSE(bee()->IsMoving()) << "nothing plays by itself";
    auto* hint = runner->engine().FindPath("Canvas/BottomBar/HintBtn");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->GetComponent<engine::Button>()->interactable);
    EXPECT_LT(hint->GetComponent<engine::Image>()->color.a, 0.5f) << "shown out of use";

    // The tap still reaches the button's place. With 10 honey it would open the hint popup if the
    // button were in use.
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/HintBtn"));
    runner->RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/HintPopup"));
    EXPECT_FALSE(Shown("Canvas/NotEnoughHoneyPopup"));
    EXPECT_EQ(store().GetInt("honey_count", 0), 10) << "the honey stays";

    ASSERT_TRUE(TapArrow(Directions::Right));
    Settle();
    ASSERT_TRUE(TapArrow(Directions::BottomRight));
    Settle();
    runner->RunSeconds(1.1);
    EXPECT_TRUE(Shown("Canvas/GameWinPopup")) << "played by hand, the level is won";
    // Winning by hand pays as usual: 10 + 10, although a hint flag was stored at the start.
    EXPECT_EQ(store().GetInt("honey_count", 0), 20);
}
