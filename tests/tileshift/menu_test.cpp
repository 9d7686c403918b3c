/*
 * Walks through the main menu and the level list by taps and keys, and checks what is shown,
 * stored and reported. Two store entries per level decide how its cell looks: one unlocks it, the
 * other holds its best time in seconds. Tests that need other values write them before the game
 * starts. Menu and list are panels of screen 0; tapping an unlocked cell stores the chosen level
 * and loads screen 1.
 */
#include "platform/services/application.h"
#include "tileshift/rules/level_table.h"
#include "tileshift_fixture.h"

namespace {
// A cell is named by its level number, so appending "7/Status" gives the path to a label in cell
// 7.
const std::string kCells = "Canvas/LevelSelection/Content/";
}

class Menu : public TileshiftFixture {};

TEST_F(Menu, AFirstStartShowsOnlyTheFirstPictureUnlocked) {
    Start();
    EXPECT_EQ(engine().currentScreen(), 0);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown("Canvas/LevelSelection"));
    ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/PlayBtn"));
    EXPECT_FALSE(Shown("Canvas/MainMenu"));
    ASSERT_TRUE(Shown("Canvas/LevelSelection"));
    EXPECT_EQ(Events("Level_Screen", "visited"), 1);
    // Nothing was stored beforehand, so the game itself has unlocked the first level.
    EXPECT_EQ(store().GetInt("level_1", 0), 1);

    EXPECT_EQ(ImageOf(kCells + "1/Image"), "tileshift/pictures/autumn_forest.svg");
    EXPECT_EQ(TextOf(kCells + "1/Celeb Name"), "Autumn Forest");
    // A level without a stored best shows a time of zero.
    EXPECT_EQ(TextOf(kCells + "1/Status"), "Best: 00m:00s");
    for (int level = 2; level <= 12; ++level) {
        const std::string cell = kCells + std::to_string(level);
        EXPECT_EQ(ImageOf(cell + "/Image"), "sprites/tileshift/question.svg") << level;
        EXPECT_EQ(TextOf(cell + "/Celeb Name"), "Locked") << level;
        EXPECT_EQ(TextOf(cell + "/Status"), "Not yet played") << "a locked cell keeps its own text";
    }
}

TEST_F(Menu, UnlockedCellsShowTheirPictureNameAndBestTime) {
    Prefill().SetInt("level_2", 1);
    Prefill().SetInt("high_score2", 75);
    Prefill().SetInt("level_7", 1);
    // 3675 is 3600 + 60 + 15, shown as 01h:01m:15s; the 75 above stays under an hour and is shown
    // without an hours part.
    Prefill().SetInt("high_score7", 3675);
    Prefill().SetInt("level_3", 2);  // only exactly 1 unlocks
    Start();
    runner->TapObject("Canvas/MainMenu/PlayBtn");
    EXPECT_EQ(TextOf(kCells + "2/Celeb Name"), "City At Night");
    EXPECT_EQ(TextOf(kCells + "2/Status"), "Best: 01m:15s");
    EXPECT_EQ(ImageOf(kCells + "7/Image"), Tileshift::LevelTable::PicturePath(7));
    EXPECT_EQ(TextOf(kCells + "7/Status"), "Best: 01h:01m:15s");
    EXPECT_EQ(TextOf(kCells + "3/Celeb Name"), "Locked");
}

TEST_F(Menu, ALockedCellIgnoresTaps) {
    Prefill().SetInt("level_3", 2);
    Start();
    runner->TapObject("Canvas/MainMenu/PlayBtn");
    // Covers a level with no entry, one with a value other than 1, and the last one.
    for (int level : {2, 3, 12}) {
        // The tap does land on the locked cell; the frames after it give a screen load time to
        // show.
        ASSERT_TRUE(runner->TapObject(kCells + std::to_string(level)));
        runner->RunFrames(2);
        EXPECT_EQ(engine().currentScreen(), 0) << level;
        EXPECT_TRUE(Shown("Canvas/LevelSelection"));
    }
    EXPECT_FALSE(store().HasKey("selected_level"));
    // The same tap on an unlocked cell does work, so the silence above is due to the lock.
    ASSERT_TRUE(runner->TapObject(kCells + "1"));
    runner->RunFrames(1);
    EXPECT_EQ(store().GetInt("selected_level", 0), 1);
    EXPECT_EQ(engine().currentScreen(), 1);
}

TEST_F(Menu, TheBackKeyLeavesTheSelectionForTheMainMenuWhichIgnoresIt) {
    Start();
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/MainMenu")) << "the main menu does not react to the back key";
    EXPECT_EQ(engine().currentScreen(), 0);
    runner->TapObject("Canvas/MainMenu/PlayBtn");
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown("Canvas/LevelSelection"));
    EXPECT_EQ(engine().currentScreen(), 0);
    // A requested load would leave the current screen at 0 until it is carried out, so the pending
    // flag is checked too.
    EXPECT_FALSE(engine().loadPending()) << "no screen is loaded";
    // The panel's own back button does the same.
    runner->TapObject("Canvas/MainMenu/PlayBtn");
    runner->TapObject("Canvas/LevelSelection/BackBtn");
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

TEST_F(Menu, StoreLinksOpenAndAreReportedButRatingIsNotStored) {
    Start();
    auto& app = runner->host().application();
    ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/MoreGamesBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/RateUsBtn"));
    // Addresses are recorded in the order of the taps, which the two indexes below rely on.
    ASSERT_EQ(app.openedUrls().size(), 2u);
    EXPECT_NE(app.openedUrls()[0].find("/store/apps/developer?id="), std::string::npos) << app.openedUrls()[0];
    EXPECT_NE(app.openedUrls()[1].find("/store/apps/details?id="), std::string::npos) << app.openedUrls()[1];
    EXPECT_EQ(Events("More_Games", "visited"), 1);
    EXPECT_EQ(Events("Rate_Us", "visited"), 1);
    EXPECT_FALSE(store().HasKey("rate_us"));
}

TEST_F(Menu, EveryVisitStartsAnalyticsAgainWithoutAStartEvent) {
    Start();
    auto& analytics = runner->host().analytics();
    EXPECT_EQ(analytics.startCount(), 1);
    OpenLevel(1);
    runner->Key("Escape");
    runner->RunFrames(2);
    ASSERT_EQ(engine().currentScreen(), 0);
    // Coming back from play opens the menu screen anew, which starts the service a second time,
    // yet the level start is still recorded once.
    EXPECT_EQ(analytics.startCount(), 2);
    for (const auto& r : analytics.records()) EXPECT_NE(r.name, "a_Game Start");
    EXPECT_EQ(Events("level_start", "1"), 1);
}

TEST_F(Menu, TheExitButtonLeavesTheGame) {
    Start();
    // Makes sure that the flag is raised by the button and was not set before.
    EXPECT_FALSE(runner->host().application().quitRequested());
    ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/ExitBtn"));
    EXPECT_TRUE(runner->host().application().quitRequested());
}
