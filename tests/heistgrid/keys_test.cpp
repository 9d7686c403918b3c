#include <string>
#include <vector>

#include "heistgrid/keyboard_play.h"
#include "heistgrid_fixture.h"
#include "platform/core/engine.h"

namespace {
// The thief below the coin, cops above it (the top one runs off upward) and to the thief's right.
const std::string kLevel = "33+73+23,75,13+73,33+9";

class Keys : public HeistgridFixture {
protected:
    Character* Selected() {
        auto* kp = engine().FindFirst<Heistgrid::KeyboardPlay>();
        return kp ? kp->Selected() : nullptr;
    }
    void Press(const std::string& key, bool shift = false) {
        if (shift) runner->KeyDown("LeftShift");
        runner->Key(key);
        if (shift) runner->KeyUp("LeftShift");
        Settle();
    }
};
}  // namespace

TEST_F(Keys, TabSelectsTheCharactersOnTheBoardInTurnAndArrowsSlideTheSelectedOne) {
    StartPlay(Lines({kLevel}), 1);
    // The loading panel is over the board: its gate holds the keys as it holds swipes.
    runner->RunFrames(10);
    Press("Up");
    EXPECT_EQ(gm()->stepCount, 0);
    Continue();
    ASSERT_EQ(Selected(), Thief()) << "the thief is selected when the level starts";
    EXPECT_TRUE(engine().FindPath("KeyboardPlay/SelectedMarker")->activeInHierarchy());

    const std::vector<Character*> order = {At(2, 3), At(7, 5), At(1, 3), Thief()};
    for (Character* want : order) {
        Press("Tab");
        EXPECT_EQ(Selected(), want);
    }
    Press("Tab", true);
    EXPECT_EQ(Selected(), At(1, 3)) << "Shift+Tab goes back";
    // The top cop runs off: the selection passes on and Tab no longer stops at it.
    Press("Up");
    EXPECT_EQ(gm()->stepCount, 1);
    EXPECT_EQ(At(1, 3), nullptr);
    ASSERT_NE(Selected(), nullptr);
    for (int i = 0; i < 6; ++i) {
        Press("Tab");
        ASSERT_NE(Selected(), nullptr);
        EXPECT_FALSE(Selected()->myPosition == (Heistgrid::BoardPosition{0, 0}));
    }
    runner->RunFrames(1);
    EXPECT_EQ(runner->backend().screenName(), "Heistgrid, level 1, 1 step of 9");
}

TEST_F(Keys, TheThiefRunningOffIsReadOutAsALoss) {
    StartPlay(Lines({kLevel}), 1);
    Continue();
    (void)runner->backend().TakeSaid();
    Press("Down");
    runner->RunFrames(2);
    ASSERT_TRUE(gm()->isGameLost);
    const auto said = runner->backend().TakeSaid();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Level 1 lost: the thief ran off the board.");
}
