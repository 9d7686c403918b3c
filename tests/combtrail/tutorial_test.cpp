/*
 * Checks the tutorial of levels 1 and 2 on the shipped levels: which text shows at which step,
 * which arrow glows, and when the tutorial ends. The expected moves are read from the levels file
 * through Solution, while the choice in level 2 is written out as Right against BottomLeft. A
 * step's popup hides when a move starts and the next one can appear only after the bee has landed,
 * so Settle comes before each check of a new step.
 */
#include <string>

#include "combtrail/demo_manager.h"
#include "combtrail/directional_arrows.h"
#include "combtrail/rules/level_reader.h"
#include "combtrail_fixture.h"
#include "platform/core/content.h"

using Combtrail::Directions;

namespace {
// The texts are compared whole, line breaks and spacing included, so a change to the game's
// wording has to be made here too.
const char* kStep1Level1 =
    "Objective of this game is to help the bee collect honey from all the boxes.\nTo make the bee move,\nclick on the arrow sign.";
const char* kStep2Level1 =
    "Good! Now move further and collect the honey from the remaining boxes.\nNote that to unlock the next level you have to collect "
    "honey from all the boxes.";
const char* kStep1Level2 =
    "Hint ! Note that now you have two ways to go.\nMake your choice wisely, because you cannot step in to the box again, once your "
    "bee has moved in it.\nSo you might get stuck.";
const char* kStep2Level2 =
    "Hmmm! That my friend is not a good move.\nYou will get stuck.You may want to click on the other arrow.\nBy the way you can "
    "always undo a move by clicking on undo button.";
const char* kStep3Level2 =
    "Hmmm! See, now you can only choose one of the two ways and in either case you will get to a dead end.\nYou can do an undo of "
    "previous move now or you can try getting stuck:) !";

// Returns a value, so it cannot use ASSERT, which needs a void function. A failed read is recorded
// by EXPECT, and an empty text is parsed in its place.
std::vector<Directions> Solution(int level) {
    std::string error;
    auto text = engine::Content::ReadText("combtrail/levels.txt", error);
    EXPECT_TRUE(text.has_value()) << error;
    return Combtrail::LevelReader::Read(text.value_or(""), level, 5, 8).level.solution;
}
}  // namespace

class CombtrailTutorial : public CombtrailFixture {
protected:
    // Directions of the arrows whose highlighter is really visible: activeInHierarchy is also
    // false when a parent is hidden. Empty slots and arrows without a highlighter are passed over,
    // and the result keeps the order of gm()->arrows.
    std::vector<Directions> Glowing() {
        std::vector<Directions> out;
        for (auto& a : gm()->arrows)
            if (a && a->myHighlighter && a->myHighlighter->activeInHierarchy()) out.push_back(a->myDirection);
        return out;
    }
    bool PopupShown() { return Shown("Canvas/DemoPopup"); }
    std::string PopupText() { return TextOf("Canvas/DemoPopup/DemoText"); }
};

TEST_F(CombtrailTutorial, LevelOneExplainsTheGoalAndLightsTheSolutionsFirstTwoMoves) {
    const auto solution = Solution(1);
    // Guards solution[0] and solution[1] below; the tutorial's two steps each light one of these
    // moves.
    ASSERT_EQ(solution.size(), 2u);
    StartPlay(1);
    runner->RunFrames(2);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), kStep1Level1);
    EXPECT_EQ(Glowing(), std::vector<Directions>{solution[0]});
    ASSERT_TRUE(TapArrow(solution[0]));
    EXPECT_FALSE(PopupShown()) << "the popup hides at every move";
    Settle();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), kStep2Level1);
    EXPECT_EQ(Glowing(), std::vector<Directions>{solution[1]});
    ASSERT_TRUE(TapArrow(solution[1]));
    Settle();
    EXPECT_FALSE(PopupShown()) << "step 3 has no text";
    runner->RunSeconds(1.1);
    EXPECT_TRUE(Shown("Canvas/GameWinPopup")) << "hiding the tutorial's object keeps the pending win";
}

// The first tap on Right is only answered with a warning; the second one flies. The refusal must
// leave bee, arrows and sounds untouched, or the player could not choose again.
TEST_F(CombtrailTutorial, LevelTwoRefusesRightOnceAndPointsAtTheGoodMove) {
    const auto solution = Solution(2);
    StartPlay(2);
    runner->RunFrames(2);
    EXPECT_FALSE(PopupShown()) << "nothing at the start of level 2";
    EXPECT_EQ(ShownArrows(), std::vector<Directions>{solution[0]}) << "the choice comes after the first move";
    ASSERT_TRUE(TapArrow(solution[0]));
    Settle();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupText(), kStep1Level2);
    EXPECT_TRUE(Glowing().empty());
    ASSERT_EQ(ShownArrows(), (std::vector<Directions>{Directions::Right, Directions::BottomLeft}));
    // Throws away the first move's sounds, so that the empty list below speaks for the refused tap
    // alone.
    Played();

    // Right is refused: no sound, no flight, the warning, and the solution's second arrow glows.
    const int at = bee()->BeeCurrentTile();
    ASSERT_TRUE(TapArrow(Directions::Right));
    // Gives a flight two frames to begin before its absence is checked.
    runner->RunFrames(2);
    EXPECT_FALSE(bee()->IsMoving());
    EXPECT_EQ(bee()->BeeCurrentTile(), at);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(PopupText(), kStep2Level2);
    EXPECT_EQ(Glowing(), std::vector<Directions>{Directions::BottomLeft});
    EXPECT_EQ(ShownArrows(), (std::vector<Directions>{Directions::Right, Directions::BottomLeft})) << "the arrows stay";

    // Right again flies, and the next step says both ways are dead ends.
    ASSERT_TRUE(TapArrow(Directions::Right));
    // Exactly one click: the refused tap added none, the accepted one did.
    EXPECT_EQ(Played(), std::vector<std::string>{"audio/combtrail_click.wav"});
    Settle();
    EXPECT_NE(bee()->BeeCurrentTile(), at);
    EXPECT_EQ(PopupText(), kStep3Level2);
    // Two arrows are still open, so the bee is not stuck yet and the text can offer an undo.
    EXPECT_EQ(ShownArrows().size(), 2u);
}

// Taking the good move at the choice ends the tutorial at once, and the rest of the level plays
// without popups up to the win.
TEST_F(CombtrailTutorial, BottomLeftEndsTheLevelTwoTutorial) {
    const auto solution = Solution(2);
    StartPlay(2);
    runner->RunFrames(2);
    ASSERT_TRUE(TapArrow(solution[0]));
    Settle();
    ASSERT_TRUE(TapArrow(Directions::BottomLeft));
    EXPECT_FALSE(PopupShown());
    Settle();
    // -1 marks that no tutorial level is running any more.
    EXPECT_EQ(runner->engine().FindFirst<Combtrail::DemoManager>()->demoLevel, -1);
    // The first two moves, solution[0] and BottomLeft, are already played, so the loop goes on
    // from index 2.
    for (std::size_t i = 2; i < solution.size(); ++i) {
        ASSERT_TRUE(TapArrow(solution[i]));
        Settle();
        EXPECT_FALSE(PopupShown());
    }
    runner->RunSeconds(1.1);
    EXPECT_TRUE(Shown("Canvas/GameWinPopup"));
}

// Checks both moments at which a tutorial step could appear, the start and the landing after a
// move.
TEST_F(CombtrailTutorial, LaterLevelsHaveNoTutorial) {
    const auto solution = Solution(3);
    StartPlay(3);
    runner->RunFrames(2);
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(TapArrow(solution[0]));
    Settle();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Glowing().empty());
}
