/*
 * Plays levels from hand-written text in the running game and checks when the tutorial's hand and
 * hint box appear, advance and vanish. A test loads a level with StartPlay, calls Continue to
 * bring up the step, then swipes and lets the board settle before reading demo()->step. The hand,
 * box, caption and animator flags are read from the scene by object path, so renaming those
 * objects breaks the checks. Level 1 covers timing, levels 2 and 3 cover what advances a step, and
 * level 4 covers having no tutorial.
 */
#include "heistgrid/demo_manager.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "heistgrid_fixture.h"

using Heistgrid::Directions;

namespace {
// Level 2 of this text keeps the shipped level 2's pieces (thief (6,3) below (3,3), a cop above)
// and adds cops so that the thief can end a move elsewhere and a cop can end one on (3,3).
const char* kLevels = "33+73+23+73,33+1\n"
                      "35+63+36,23,31,34,66+63,33,35+2\n"
                      "35+11+33,36,41+11,31,35+3\n"
                      "33+73+23+73,33+1\n";
}  // namespace

class Tutorial : public HeistgridFixture {
protected:
    Heistgrid::DemoManager* demo() { return runner->engine().FindFirst<Heistgrid::DemoManager>(); }
    bool HandShown() { return Shown("Demo/Hand"); }
    bool BoxShown() { return Shown("Demo/HintBox"); }
    std::string Caption() { return TextOf("Demo/HintBox/text"); }
    // Step names double as the animator's bool parameters, so "2" is true just while step 2's
    // gesture plays. The path is dereferenced unchecked: Demo/Hand must exist, though it may be
    // hidden.
    bool HandPlays(const std::string& step) {
        auto* a = runner->engine().FindPath("Demo/Hand")->GetComponent<engine::Animator>();
        return a->GetBool(step);
    }
};

TEST_F(Tutorial, LevelOneShowsTheHandAndHidesItAfterThreePointTwoSecondsForGood) {
    StartPlay(kLevels, 1);
    EXPECT_FALSE(HandShown());
    Continue();
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Caption(), "Hint 1");
    EXPECT_TRUE(HandPlays("1"));
    // The two runs bracket the 3.2 second limit: still shown at 3.1, gone at 3.3.
    runner->RunSeconds(3.1);
    EXPECT_TRUE(HandShown());
    runner->RunSeconds(0.2);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(BoxShown());
    runner->RunSeconds(5);
    EXPECT_FALSE(HandShown()) << "a hidden step does not come back";
}

TEST_F(Tutorial, AMoveHidesTheStepAtOnce) {
    StartPlay(kLevels, 1);
    Continue();
    SwipeOn(Thief(), Directions::up);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(BoxShown());
}

TEST_F(Tutorial, LevelTwoAdvancesOnlyWhenTheThiefEndsAMoveOnItsSquare) {
    StartPlay(kLevels, 2);
    Continue();
    EXPECT_EQ(demo()->step, 2);
    EXPECT_TRUE(HandPlays("2"));
    SwipeOn(Thief(), Directions::right);  // ends on (6,5), in front of a cop
    Settle();
    EXPECT_EQ(demo()->step, 2);
    EXPECT_FALSE(HandShown());
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    // The undo has put the thief back on (6,3). This cop slides (3,2), (3,3) and stops there
    // because another cop holds (3,4).
    SwipeOn(At(3, 1), Directions::right);  // a cop ends on (3,3)
    Settle();
    ASSERT_NE(At(3, 3), nullptr);
    EXPECT_EQ(demo()->step, 2) << "a cop on the square does not count";
    runner->TapObject("Canvas/BottomBar/UndoBtn");
    Settle();
    SwipeOn(Thief(), Directions::up);  // ends on (3,3)
    Settle();
    EXPECT_EQ(demo()->step, 3);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(HandPlays("3"));
    EXPECT_FALSE(HandPlays("2"));
    EXPECT_EQ(Caption(), "Hint 2");
    auto p = runner->engine().FindPath("Demo/HintBox")->localPosition();
    EXPECT_FLOAT_EQ(p.x, -4.8f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(Tutorial, AnEarlierStepsTimerDoesNotHideTheNextStep) {
    StartPlay("33+73+23+73,33+1\n35+63+36,23+63,33,35+2\n", 2);
    Continue();
    const double stepTwoAt = runner->engine().time();
    runner->RunSeconds(1.0);
    SwipeOn(Thief(), Directions::up);
    Settle();
    ASSERT_EQ(demo()->step, 3);
    const double stepThreeBy = runner->engine().time();
    // Runs to 3.4 seconds after step 2 began, past its 3.2 second limit. Step 3 began at least a
    // second later, so its own time is not yet up.
    runner->RunSeconds(stepTwoAt + 3.4 - runner->engine().time());
    EXPECT_TRUE(HandShown()) << "step 2's timer found the tutorial moved on";
    // stepThreeBy was read after settling, so step 3 began no later than that, and 3.25 seconds on
    // its limit has surely passed.
    runner->RunSeconds(stepThreeBy + 3.25 - runner->engine().time());
    EXPECT_FALSE(HandShown());
}

TEST_F(Tutorial, LevelThreeAdvancesWhenAnyCharacterLeavesTheBoardOnceTheCopOnThreeThreeIsRecorded) {
    StartPlay(kLevels, 3);
    runner->RunFrames(1);  // the set-up runs before the first frame
    ASSERT_TRUE(demo()->demo3Cop) << "the piece on (3,3) is recorded at set-up";
    Continue();
    EXPECT_EQ(demo()->step, 4);
    SwipeOn(At(3, 6), Directions::right);  // another cop runs off the board
    Settle();
    EXPECT_EQ(demo()->step, 5);
    EXPECT_TRUE(HandPlays("5"));
    EXPECT_EQ(Caption(), "Hint 2");
    // With (3,6) empty and the thief still on (1,1), nothing in row 3 stops this cop on its way
    // left.
    SwipeOn(At(3, 3), Directions::left);  // a second exit
    Settle();
    SwipeOn(Thief(), Directions::down);
    Settle();
    EXPECT_EQ(demo()->step, 5) << "nothing follows step 5";
}

TEST_F(Tutorial, LevelFourHasNone) {
    StartPlay(kLevels, 4);
    Continue();
    EXPECT_FALSE(gm()->demoManager);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(BoxShown());
}
