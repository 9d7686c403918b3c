/*
 * Checks how a line of level text becomes a board: a broken line stops the set-up with one logged
 * error, a good one fills the tiles and the target, and a level number picks its line and its
 * title. Each case starts the play screen, runs a frame or two and reads the log, the game manager
 * and the labels. The fields of a line are joined by plus signs: coin, thief, cops, solution path
 * and target steps.
 */
#include "heistgrid/level_manager.h"
#include "heistgrid/screens/play_screen.h"
#include "heistgrid/tile_script.h"
#include "heistgrid/ui_manager.h"
#include "heistgrid_fixture.h"
#include "platform/core/log.h"

using engine::Log;

TEST_F(HeistgridFixture, LevelDataFaultsStopTheSetUpWithOneErrorNamingLevelAndFault) {
    struct Case {
        std::string line;
        int level;
        std::string fault;
        int pieces;     // placed before the fault
        bool target;    // the target step count got set
    };
    // The field count is checked before anything is placed, so a line of two good fields leaves 0
    // pieces. After that, fields are placed from left to right: with an empty third field the coin
    // and the thief already stand, which makes 2, and a bad second cop leaves 3.
    const Case cases[] = {
        {"33+73+23+73,33+1", 5, "level 5: there is no such line", 0, false},
        {"33+73", 1, "fewer than five", 0, false},
        {"3+73+23+73,33+1", 1, "field 1 (coin): location \"3\" is too short", 0, false},
        {"33+7x+23+73,33+1", 1, "field 2 (thief): location \"7x\" is not two digits", 1, false},
        {"33+73++73,33+1", 1, "field 3 (cops): location \"\" is too short", 2, false},
        {"33+73+23,9+73,33+1", 1, "field 3 (cops): location \"9\" is too short", 3, false},
        {"33+73+16+73,33+1", 1, "location \"16\" has no tile", 2, false},
        {"33+73+23+73,33+abc", 1, "field 5", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        StartPlay(Lines({c.line}), c.level);
        runner->RunFrames(2);
        auto errors = Log::Errors();
        // Fatal on purpose, as the checks below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(levelsFile() + ": "), std::string::npos) << "names the file: " << errors[0];
        // The coin is not a Character, so it is counted apart.
        int pieces = static_cast<int>(runner->engine().FindAll<Character>().size()) + (gm()->coin ? 1 : 0);
        EXPECT_EQ(pieces, c.pieces);
        // The target is the last field, so a fault in any field leaves it at 0.
        EXPECT_EQ(gm()->targetScore != 0, c.target);
        runner.reset();
    }
}

TEST_F(HeistgridFixture, ALineWithACarriageReturnBuildsAndOnlyCharactersOccupyTiles) {
    // The carriage return stays behind the 4 in the last field and must not spoil the number.
    StartPlay("33+73+23,23+73,33+4\r\n", 1);
    runner->RunFrames(2);
    EXPECT_TRUE(Log::Errors().empty());
    EXPECT_EQ(gm()->targetScore, 4);
    EXPECT_EQ(TextOf("Canvas/TopBar/TargetBox/Value"), "4");
    EXPECT_EQ(runner->engine().FindAll<Character>().size(), 3u) << "two cops on one tile make two cops";
    // Three characters stand on two tiles, the thief on (7,3) and both cops on (2,3), so 2 are
    // occupied. GetTile gives null where the board has no tile, hence the check on t.
    int occupied = 0;
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c)
            if (auto* t = gm()->GetTile(r, c); t && t->isSomeonePresent) ++occupied;
    EXPECT_EQ(occupied, 2);
    EXPECT_FALSE(gm()->GetTile(3, 3)->isSomeonePresent) << "the coin does not block";
    EXPECT_EQ(gm()->coinTile.Get(), gm()->GetTile(3, 3));
    for (auto [r, c] : {std::pair{0, 0}, std::pair{9, 1}, std::pair{1, 7}, std::pair{4, 5}, std::pair{-1, 2}})
        EXPECT_EQ(gm()->GetTile(r, c), nullptr) << r << "," << c;
    EXPECT_EQ(gm()->GetTile(2, 3)->Identifier(), (Heistgrid::BoardPosition{2, 3}));
}

TEST_F(HeistgridFixture, LevelNumbersReadTheirOwnLineAcrossDifficulties) {
    struct Case {
        int level;
        int difficulty;  // 0: none stored
        std::string shown;
        std::string title;
    };
    // Each difficulty spans 30 levels, and the number shown starts again at 1 in each: 61 - 60 = 1
    // on hard, 45 - 30 = 15 on medium.
    for (Case c : {Case{61, 3, "Level:1", "HARD \u00b7 LEVEL 1"}, Case{45, 2, "Level:15", "MEDIUM \u00b7 LEVEL 15"},
                   Case{7, 0, "Level:7", "EASY \u00b7 LEVEL 7"}, Case{31, 2, "Level:1", "MEDIUM \u00b7 LEVEL 1"}}) {
        // For 0 the key is not written at all, so that case covers an absent difficulty and not a
        // stored zero.
        if (c.difficulty) Prefill().SetInt("difficulty_level", c.difficulty);
        StartPlay(c.level);
        runner->RunFrames(1);
        EXPECT_EQ(TextOf("Canvas/LoaderPanel/LevelNo"), c.shown);
        EXPECT_EQ(TextOf("Canvas/LevelTitle"), c.title);
        EXPECT_TRUE(Log::Errors().empty()) << "the shipped line of level " << c.level << " builds";
        EXPECT_NE(Thief(), nullptr);
        runner.reset();
    }
}
