/*
 * Plays random slides twice, once through the running game and once through SlideRule::Slide, and
 * expects the same result. Each trial draws distinct tiles for a coin, a thief and cops, writes
 * them as a one-line level script and starts the play screen on it. The character list that builds
 * the script also feeds the rule, so both sides start from one position. The level is restarted
 * before every swipe, because a slide changes the board the next comparison needs.
 */
#include <random>

#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/slide_rule.h"
#include "heistgrid/tile_script.h"
#include "heistgrid/ui_manager.h"
#include "heistgrid_fixture.h"
#include "platform/core/content.h"

using Heistgrid::BoardPosition;
using Heistgrid::Directions;
using Heistgrid::SlideRule;

namespace {
// Writes the two coordinates with nothing between them, so {7, 3} becomes "73"; this reads back
// unambiguously only while both are single digits.
std::string Loc(BoardPosition p) { return std::to_string(p[0]) + std::to_string(p[1]); }
}  // namespace

// The slide as the play screen animates it (tile by tile, through swipes) against the rule itself:
// random set-ups on the shipped board, every character and direction, the same outcome, and the
// tiles' occupied marks where the characters stand.
TEST_F(HeistgridFixture, GameRulesAgreeWithTheSolversRuleOnRandomPositions) {
    std::string error;
    auto text = engine::Content::ReadText("heistgrid/board.txt", error);
    ASSERT_TRUE(text) << error;
    auto board = Heistgrid::BoardShape::Parse(*text, error);
    ASSERT_TRUE(board) << error;
    const auto& tiles = board->Tiles();
    // The seed is fixed and the standard defines this generator's output, so a failing trial comes
    // back on the next run.
    std::mt19937 rng(20261222);
    int compared = 0;
    for (int trial = 0; trial < 12; ++trial) {
        // Distinct tiles: the coin, the thief, then one to three cops.
        std::vector<BoardPosition> picked;
        int cops = 1 + static_cast<int>(rng() % 3);
        while (static_cast<int>(picked.size()) < cops + 2) {
            BoardPosition p = tiles[rng() % tiles.size()];
            if (std::find(picked.begin(), picked.end(), p) == picked.end()) picked.push_back(p);
        }
        BoardPosition coin = picked[0];
        // Index 0 is the thief and the cops follow; the same index is later passed to the rule as
        // the character that moves.
        std::vector<BoardPosition> characters(picked.begin() + 1, picked.end());
        std::string copField;
        for (std::size_t i = 1; i < characters.size(); ++i) copField += (i > 1 ? "," : "") + Loc(characters[i]);
        // With coin 33, thief 73 and cops 23 and 75 this gives "33+73+23,75+73,73+9".
        std::string line = Loc(coin) + "+" + Loc(characters[0]) + "+" + copField + "+" + Loc(characters[0]) + "," +
                           Loc(characters[0]) + "+9";
        Prefill().SetInt("selected_level", 1);
        StartPlay(Lines({line}), 1);
        for (int who = 0; who < static_cast<int>(characters.size()); ++who) {
            for (Directions dir : Heistgrid::kSwipeDirections) {
                SCOPED_TRACE(line + " swipe " + std::to_string(who) + " dir " + std::to_string(static_cast<int>(dir)));
                gm()->RestartLevel();
                runner->RunFrames(2);  // the load, then the set-up before the first frame
                Heistgrid::UIManager::Instance()->TurnOffLoader();
                SlideRule::Outcome expected = SlideRule::Slide(*board, characters, who, dir, coin);
                Character* c = At(characters[who][0], characters[who][1]);
                ASSERT_NE(c, nullptr);
                // The reference is tested after the slide, before it is read, so a character
                // destroyed on the way fails the test instead of crashing it.
                engine::Ref<Character> swiped = c;
                SwipeOn(c, dir);
                Settle();
                ASSERT_TRUE(swiped);
                EXPECT_EQ(swiped->myPosition, expected.to);
                for (const BoardPosition& p : tiles)
                    EXPECT_EQ(gm()->GetTile(p[0], p[1])->isSomeonePresent, At(p[0], p[1]) != nullptr) << Loc(p);
                EXPECT_EQ(gm()->stepCount, expected.IsStep() ? 1 : 0);
                EXPECT_EQ(gm()->isGameFinished, expected.thiefWon);
                runner->RunSeconds(1.05);
                EXPECT_EQ(Shown("Canvas/GameLoosePopup"), expected.thiefLost);
                ++compared;
            }
        }
        runner.reset();
    }
    // Guards against loops that compare almost nothing: with four directions, even a single cop in
    // every trial gives 12 x 2 x 4 = 96.
    EXPECT_GT(compared, 90);
}
