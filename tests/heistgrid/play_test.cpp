/*
 * Plays whole Heistgrid levels by swipes and button taps and checks what follows: stars, best
 * results, losses, undo, hints, prompts and analytics. The usual path is to start play on a small
 * level text, leave the loading panel, then take turns with SwipeOn and Settle before reading the
 * game manager, the labels and the store. The win and loss popups come a second after the move, so
 * tests run the clock on before looking for them. Several tests loop over cases and destroy the
 * runner after each, so the next case starts a new game.
 */
#include <string>

#include "common/analytics_events.h"
#include "heistgrid/character_movement.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "heistgrid/tile_script.h"
#include "platform/ui/image.h"
#include "heistgrid_fixture.h"
#include "platform/services/calendar.h"

using engine::Calendar;
using Heistgrid::Directions;

namespace {
// On the shipped board: the thief below the coin with a cop above it (and one above that), and a cop
// to the thief's right. Swiping the thief up wins in one step; swiping the right cop left moves it
// next to the thief; the top cop runs off upward; the middle cop slides down four tiles.
std::string LevelA(int target) { return "33+73+23,75,13+73,33+" + std::to_string(target); }

// Gives n identical levels, so that a high level number has a line of its own while the moves stay
// those of level 1.
std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\n";
    return out;
}
}  // namespace

TEST_F(HeistgridFixture, WinsGiveStarsByStepsAgainstTheTarget) {
    struct Case {
        int target;
        bool detour;  // a cop move and its undo first: two more steps
        int stars;
    };
    // The stars depend on steps beyond the target: 1 step against 1 gives 3, 1 against 0 is one
    // over and gives 2, and 3 against 1 is two over and gives 1. Fewer steps than the target, 3
    // against 5, still give 3.
    for (Case c : {Case{1, false, 3}, Case{0, false, 2}, Case{1, true, 1}, Case{5, true, 3}}) {
        SCOPED_TRACE("target " + std::to_string(c.target) + (c.detour ? " with detour" : ""));
        // A stored best of 0 counts as none, so the win below is a new record in every case.
        Prefill().SetInt("high_score1", 0);
        StartPlay(Lines({LevelA(c.target)}), 1);
        Continue();
        if (c.detour) {
            SwipeOn(At(7, 5), Directions::left);
            Settle();
            ASSERT_NE(At(7, 4), nullptr) << "the cop stops in front of the thief";
            ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/UndoBtn"));
            Settle();
            ASSERT_NE(At(7, 5), nullptr);
        }
        SwipeOn(Thief(), Directions::up);
        Settle();
        EXPECT_TRUE(gm()->isGameFinished);
        // The stars are already stored when the move settles, before the popup opens. The default
        // of -1 would show a key that was never written.
        EXPECT_EQ(store().GetInt("stars_got1", -1), c.stars);
        EXPECT_FALSE(Shown("Canvas/GameWinPopup")) << "the win popup waits a second";
        runner->RunSeconds(1.1);
        EXPECT_TRUE(Shown("Canvas/GameWinPopup"));
        // Counts the stars by their sprite, since the popup holds three star objects whatever the
        // result.
        int lit = 0;
        for (int i = 1; i <= 3; ++i)
            if (runner->engine().FindPath("Canvas/GameWinPopup/Panel/Stars/Star" + std::to_string(i))->GetComponent<engine::Image>()->sprite ==
                "sprites/ui/star_filled.svg")
                ++lit;
        EXPECT_EQ(lit, c.stars);
        // Winning level 1 unlocks level 2, and that first unlocking is what adds to
        // levels_cleared.
        EXPECT_EQ(store().GetInt("level_status2", 0), 1);
        EXPECT_EQ(store().GetInt("levels_cleared", 0), 1);
        int steps = c.detour ? 3 : 1;
        EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/YourScore"), std::to_string(steps) + " Steps");
        EXPECT_EQ(store().GetInt("high_score1", 0), steps);
        EXPECT_TRUE(Shown("Canvas/GameWinPopup/Panel/NewHighScore"));
        EXPECT_TRUE(runner->engine().FindPath("Coin") == nullptr) << "the coin is gone";
        runner.reset();
    }
}

TEST_F(HeistgridFixture, BestResultKeepsTheLowestAndAnEqualCountIsNoRecord) {
    Prefill().SetInt("high_score1", 1);
    Prefill().SetInt("stars_got1", 3);
    // With level 2 already unlocked, this win must not be counted again, so levels_cleared stays
    // at its default of 0 below.
    Prefill().SetInt("level_status2", 1);
    // A target of 0 puts the one-step win one step over, which makes it worth 2 stars against the
    // 3 stored.
    StartPlay(Lines({LevelA(0)}), 1);
    Continue();
    SwipeOn(Thief(), Directions::up);
    Settle();
    runner->RunSeconds(1.1);
    EXPECT_EQ(store().GetInt("high_score1", 0), 1);
    EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/HighScore"), "1 Steps");
    EXPECT_FALSE(Shown("Canvas/GameWinPopup/Panel/NewHighScore"));
    EXPECT_EQ(store().GetInt("stars_got1", 0), 2) << "the latest win's stars replace a better count";
    EXPECT_EQ(store().GetInt("levels_cleared", 0), 0) << "the next level was unlocked already";
}

// Stored data may come from a damaged file or another tool: a best of no steps or fewer is none.
TEST_F(HeistgridFixture, AStoredBestOfNoStepsOrFewerCountsAsNone) {
    struct Case {
        int stored;
        int kept;
        bool record;
    };
    // If the lowest number simply won, -5 would stay the best for good; as it counts as none, the
    // win's 1 step replaces it. A stored 1 is equalled, which is no record, and a stored 4 is
    // beaten. The smallest int is written as a subtraction because 2147483648 does not fit an int.
    for (Case c : {Case{-5, 1, true}, Case{-2147483647 - 1, 1, true}, Case{0, 1, true}, Case{1, 1, false}, Case{4, 1, true}}) {
        SCOPED_TRACE("stored best " + std::to_string(c.stored));
        Prefill().SetInt("high_score1", c.stored);
        StartPlay(Lines({LevelA(1)}), 1);
        Continue();
        SwipeOn(Thief(), Directions::up);
        Settle();
        runner->RunSeconds(1.1);
        EXPECT_EQ(store().GetInt("high_score1", 0), c.kept);
        EXPECT_EQ(TextOf("Canvas/GameWinPopup/Panel/HighScore"), std::to_string(c.kept) + " Steps");
        EXPECT_EQ(Shown("Canvas/GameWinPopup/Panel/NewHighScore"), c.record);
        runner.reset();
    }
}

TEST_F(HeistgridFixture, RunningOffTheBoardLosesAndTheLossPopupComesASecondLater) {
    StartPlay(Lines({LevelA(1)}), 1);
    Continue();
    SwipeOn(Thief(), Directions::down);
    // Long enough for the thief to leave the board and too short for the popup. Settle is not
    // used, as the state in between is what gets checked.
    runner->RunSeconds(0.5);
    // Row 0, column 0 has no tile; it is the position of a character that is off the board.
    EXPECT_EQ(Thief()->myPosition, (Heistgrid::BoardPosition{0, 0}));
    EXPECT_EQ(gm()->stepCount, 1);
    EXPECT_EQ(TextOf("Canvas/TopBar/StepsBox/Value"), "1");
    EXPECT_EQ(gm()->currentState, State::isTakingInput) << "input is on again while the thief runs off";
    EXPECT_FALSE(Shown("Canvas/GameLoosePopup"));
    // A lost level takes no more moves (here in the second before its popup), until an undo brings the thief back.
    SwipeOn(At(2, 3), Directions::down);
    EXPECT_NE(At(2, 3), nullptr) << "a cop moved after the loss";
    EXPECT_EQ(gm()->stepCount, 1);
    // With the half second before, this passes the second after which the popup opens.
    runner->RunSeconds(0.5);
    EXPECT_TRUE(Shown("Canvas/GameLoosePopup"));
    EXPECT_FALSE(gm()->isGameFinished);
    EXPECT_EQ(store().GetInt("level_status2", 0), 0);
    EXPECT_EQ(gm()->stepCount, 1);

    ASSERT_TRUE(runner->TapObject("Canvas/GameLoosePopup/Panel/UndoBtn"));
    runner->RunSeconds(5.5);  // the run-off routine ends, then the undo brings the thief home
    Settle();
    ASSERT_NE(At(7, 3), nullptr);
    EXPECT_EQ(At(7, 3), Thief());
    // The undo brings the thief back but not the step: 1 for the lost move and 1 for the undo.
    EXPECT_EQ(gm()->stepCount, 2);
    SwipeOn(At(2, 3), Directions::down);
    Settle();
    EXPECT_NE(At(6, 3), nullptr) << "the cop slides down to the thief again";
    EXPECT_EQ(gm()->stepCount, 3);
}

TEST_F(HeistgridFixture, SlidesStopInFrontOfCharactersAndPassOverTheCoin) {
    // The thief left of the coin with nothing behind it: it passes over the coin and stops at the cop.
    StartPlay(Lines({"33+31+36,75+31,33+2"}), 1);
    Continue();
    // From (3,1) the thief slides over the coin on (3,3) and stops on (3,5), in front of the cop
    // on (3,6). Winning takes a stop on the coin, so the game goes on.
    SwipeOn(Thief(), Directions::right);
    Settle();
    EXPECT_NE(At(3, 5), nullptr);
    EXPECT_EQ(At(3, 5)->myCharacter, CharacterType::thief);
    EXPECT_FALSE(gm()->isGameFinished);
    EXPECT_EQ(gm()->stepCount, 1);
    // Toward an occupied neighbour: nothing moves, nothing counts, nothing to undo.
    SwipeOn(Thief(), Directions::right);
    Settle();
    EXPECT_EQ(gm()->stepCount, 1);
    // The one entry is the first slide; the refused swipe left nothing behind to undo.
    EXPECT_EQ(gm()->totalPathCovered.size(), 1u);
}

TEST_F(HeistgridFixture, UndoTakesBackMovesNewestFirstAndEachCostsAStep) {
    StartPlay(Lines({LevelA(9)}), 1);
    Continue();
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    EXPECT_EQ(gm()->stepCount, 0) << "nothing to undo: nothing counted";

    SwipeOn(At(7, 5), Directions::left);  // a cop to (7,4)
    Settle();
    SwipeOn(At(1, 3), Directions::up);    // the top cop runs off
    Settle();
    SwipeOn(At(2, 3), Directions::down);  // the middle cop slides four tiles, over the coin
    Settle();
    ASSERT_NE(At(6, 3), nullptr);
    ASSERT_EQ(gm()->stepCount, 3);
    EXPECT_FALSE(gm()->isGameFinished) << "a cop on or over the coin wins nothing";

    // The undos run against the order of the moves: first the middle cop from (6,3) to (2,3), then
    // the top cop to (1,3), then the right cop to (7,5).
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    ASSERT_NE(At(2, 3), nullptr) << "back over the four tiles in one undo";
    // The tile left behind must be free again, or later slides would stop in front of an empty
    // tile.
    EXPECT_FALSE(gm()->GetTile(6, 3)->isSomeonePresent);
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    ASSERT_NE(At(1, 3), nullptr) << "the cop that ran off comes back";
    EXPECT_TRUE(gm()->GetTile(1, 3)->isSomeonePresent);
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    EXPECT_NE(At(7, 5), nullptr);
    EXPECT_FALSE(gm()->GetTile(7, 4)->isSomeonePresent);
    // Three moves and three undos: an undo adds a step and never takes one off.
    EXPECT_EQ(gm()->stepCount, 6);
    EXPECT_EQ(TextOf("Canvas/TopBar/StepsBox/Value"), "6");
}

TEST_F(HeistgridFixture, UndoAndSwipesAreRefusedDuringASlide) {
    StartPlay(Lines({LevelA(9)}), 1);
    Continue();
    // No Settle follows, as it would wait the slide out, and the undo and the swipe below would
    // then be accepted.
    SwipeOn(At(2, 3), Directions::down);
    // The slide has begun when the finger lifts; an undo now is refused.
    gm()->Undo();
    EXPECT_EQ(gm()->stepCount, 1);
    SwipeOn(At(7, 5), Directions::left);
    Settle();
    EXPECT_NE(At(7, 5), nullptr) << "a swipe during a slide does nothing";
    EXPECT_EQ(gm()->stepCount, 1);
    EXPECT_NE(At(6, 3), nullptr);
}

TEST_F(HeistgridFixture, SwipesBeforeTheLoadingPanelIsLeftMoveNothing) {
    StartPlay(Lines({LevelA(1)}), 1);
    // Time enough for the loading bar to give way to the continue button; the panel stays until
    // that button is tapped.
    runner->RunSeconds(1.5);
    EXPECT_TRUE(Shown("Canvas/LoaderPanel/ContinueBtn"));
    EXPECT_FALSE(Shown("Canvas/LoaderPanel/LoaderBar"));
    EXPECT_EQ(gm()->currentState, State::notTakingInput);
    SwipeOn(Thief(), Directions::up);
    // The input gate stays closed here, so this runs to Settle's time limit, which gives a wrongly
    // accepted swipe ample time to show.
    Settle();
    EXPECT_EQ(gm()->stepCount, 0);
    EXPECT_NE(At(7, 3), nullptr);
}

TEST_F(HeistgridFixture, OneHintADayLightsTheSolutionPath) {
    // A fixed day keeps the test independent of the clock and of a midnight passing during the
    // run.
    Calendar::SetTodayForTests(engine::Date{2026, 12, 22});
    StartPlay(Lines({LevelA(1)}), 1);
    Continue();
    ASSERT_TRUE(runner->TapObject("Canvas/BottomBar/HintBtn"));
    EXPECT_TRUE(Shown("Canvas/HintPopup/Panel/CanTakeHintBtns"));
    EXPECT_EQ(TextOf("Canvas/HintPopup/Panel/Message"), "You have only 1 hint for today.\nOnly one hint is given for a day.");
    ASSERT_TRUE(runner->TapObject("Canvas/HintPopup/Panel/CanTakeHintBtns/ShowHintBtn"));
    EXPECT_EQ(store().GetString("last_hint_taken", ""), Calendar::Format({2026, 12, 22}));
    // Reads the highlight's own flag, as each tile of the path is lit by switching its highlight
    // object on.
    auto lit = [&](int r, int c) { return gm()->GetTile(r, c)->highlight->activeSelf(); };
    // The path lights up from the thief's tile toward the coin: (7,3) at once, the rest down to
    // row 3 within the next 0.6 s. The tile on (2,3), past the coin, stays dark.
    EXPECT_TRUE(lit(7, 3));
    runner->RunSeconds(0.6);
    for (int r = 3; r <= 7; ++r) EXPECT_TRUE(lit(r, 3)) << r;
    EXPECT_FALSE(lit(2, 3));

    runner->TapObject("Canvas/BottomBar/HintBtn");
    EXPECT_TRUE(Shown("Canvas/HintPopup/Panel/CantTakeHintBtns"));
    EXPECT_EQ(TextOf("Canvas/HintPopup/Panel/Message"), "Sorry! you have\nno more hints for today.");

    // A hint is refused just when the stored date is today's. An earlier day, a later one, as
    // after the clock was set back, and a text that is no date all leave it available.
    for (auto [stored, available] : {std::pair{Calendar::Format({2026, 12, 21}), true}, std::pair{Calendar::Format({2027, 1, 1}), true},
                                     std::pair{std::string("not a date"), true}, std::pair{Calendar::Format({2026, 12, 22}), false}}) {
        store().SetString("last_hint_taken", stored);
        EXPECT_EQ(gm()->CanTakeHint(), available) << stored;
    }
    Calendar::SetTodayForTests(engine::Date{2026, 12, 23});
    store().SetString("last_hint_taken", Calendar::Format({2026, 12, 22}));
    EXPECT_TRUE(gm()->CanTakeHint()) << "the next day brings a new hint";
    Calendar::SetTodayForTests(std::nullopt);
}

TEST_F(HeistgridFixture, RatingPromptAtEveryTenthLevelAndAdvertisementAtEveryFifth) {
    struct Case {
        int level;
        int rated;
        bool prompt;
        int ads;
    };
    // Level 10 is a multiple of ten and of five, so it brings both the prompt and the
    // advertisement; 15 brings the advertisement alone and 16 neither. Having rated stops the
    // prompt but not the advertisement.
    for (Case c : {Case{10, 0, true, 1}, Case{10, 1, false, 1}, Case{15, 0, false, 1}, Case{16, 0, false, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Prefill().SetInt("rate_us", c.rated);
        StartPlay(Repeat(LevelA(1), 20), c.level);
        Continue();
        SwipeOn(Thief(), Directions::up);
        Settle();
        // The prompt is there as soon as the winning move settles, a second ahead of the win
        // popup.
        EXPECT_EQ(Shown("Canvas/RateUsPopup"), c.prompt);
        EXPECT_EQ(runner->host().ads().requests(), 0) << "the advertisement comes with the win popup";
        runner->RunSeconds(1.1);
        EXPECT_EQ(runner->host().ads().requests(), c.ads);
        runner.reset();
    }
}

TEST_F(HeistgridFixture, RateLaterKeepsThePromptComingRateNowStopsItAndOpensTheStorePage) {
    StartPlay(Repeat(LevelA(1), 10), 10);
    Continue();
    SwipeOn(Thief(), Directions::up);
    Settle();
    ASSERT_TRUE(Shown("Canvas/RateUsPopup"));
    runner->TapObject("Canvas/RateUsPopup/Panel/RateLaterBtn");
    EXPECT_FALSE(Shown("Canvas/RateUsPopup"));
    // Choosing later stores nothing, so the prompt can come again at another tenth level.
    EXPECT_FALSE(store().HasKey("rate_us"));
    EXPECT_TRUE(runner->host().application().openedUrls().empty());

    // Reopened by hand, which saves winning a second level to reach the other button.
    runner->engine().FindPath("Canvas/RateUsPopup")->SetActive(true);
    runner->TapObject("Canvas/RateUsPopup/Panel/RateNowBtn");
    EXPECT_EQ(store().GetInt("rate_us", 0), 1);
    ASSERT_EQ(runner->host().application().openedUrls().size(), 1u);
    EXPECT_EQ(runner->host().application().openedUrls()[0],
              "https://apps.example.com/store/apps/details?id=com.tinypuzzleworks.puzzles");
}

TEST_F(HeistgridFixture, NextLevelAndRestartReloadTheScreenFromTheStoredLevel) {
    Prefill().SetInt("rate_us", 1);  // level 30 would ask for a rating over the win popup
    // The text needs a 31st line, because the next button goes on to that level.
    StartPlay(Repeat(LevelA(1), 31), 30);
    Continue();
    SwipeOn(Thief(), Directions::up);
    Settle();
    runner->RunSeconds(1.1);
    ASSERT_TRUE(runner->TapObject("Canvas/GameWinPopup/Panel/NextBtn"));
    // The screen is rebuilt in these frames, so gm() below finds the manager of the new screen,
    // with its step count back at 0.
    runner->RunFrames(2);
    EXPECT_EQ(store().GetInt("selected_level", 0), 31);
    EXPECT_EQ(gm()->selectedLevel, 31);
    EXPECT_EQ(TextOf("Canvas/LoaderPanel/LevelNo"), "Level:31") << "the stored difficulty is still easy";
    EXPECT_EQ(gm()->stepCount, 0);
}

TEST_F(HeistgridFixture, LevelEventsGoToAnalyticsOnceStarted) {
    // The flag is shared by the whole process, so it is cleared again at the end of the test.
    AnalyticsEvents::analyticsInitialized = true;
    StartPlay(Lines({LevelA(1)}), 1);
    auto& analytics = runner->host().analytics();
    analytics.Start({}, "K7QW2M9XP4RT8VZ3LB6N");
    // The start event of this screen was sent before the service here had started; play on.
    Continue();
    SwipeOn(Thief(), Directions::up);
    Settle();
    ASSERT_FALSE(analytics.records().empty());
    // The win is the last thing that happened, so its event is the newest record; earlier ones are
    // left unchecked.
    const auto& last = analytics.records().back();
    EXPECT_EQ(last.name, "Level_Analytics");
    EXPECT_EQ(last.parameters, (std::map<std::string, std::string>{{"level_finished", "1"}}));
    AnalyticsEvents::analyticsInitialized = false;
}

TEST_F(HeistgridFixture, AStoredLevelOutsideTheGameOpensTheLevelList) {
    // With 92 lines of text, 93 is the first number past the end, and 0 and -4 lie below the first
    // line.
    for (int stored : {0, 93, -4}) {
        Prefill().SetInt("selected_level", stored);
        UseLevels(Repeat(LevelA(1), 92));
        StartGame();
        // Goes straight to screen 2 with the bad number stored; within three frames the game has
        // moved itself to screen 1.
        runner->engine().LoadScreen(2);
        runner->RunFrames(3);
        EXPECT_EQ(runner->engine().currentScreen(), 1) << stored;
        // The message is built just when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(engine::Log::Errors().empty()) << stored << ": " << engine::Log::Errors().front();
        EXPECT_EQ(store().GetInt("selected_level", 0), stored) << "nothing is rewritten";
    }
}

TEST_F(HeistgridFixture, ALossOpensItsPopupWithoutASound) {
    StartPlay(Lines({LevelA(1)}), 1);
    auto* popup = runner->engine().FindPath("Canvas/GameLoosePopup");
    ASSERT_NE(popup, nullptr);
    std::size_t sources = 0;
    // A std::function and not auto, because the lambda calls itself by name to go down through the
    // children.
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        for (auto* src : o.GetComponents<engine::AudioSource>()) sources += src->playOnAwake ? 1 : 0;  // buttons click only when tapped
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    // The popup is searched while still hidden: a source that plays on waking would sound the
    // moment it is shown.
    walk(*popup);
    EXPECT_EQ(sources, 0u) << "nothing sounds as the loss popup opens";
}
