/*
 * Drives the home, level list and play screens by taps and keys, and checks what they show against
 * what they keep in the store. Most tests fill the store first if they need to, start the game,
 * pick a difficulty with Choose and then look at the list's buttons, pictures and stored keys.
 * Screen 0 is home, 1 the level list and 2 the play screen. The last test uses a database file on
 * disk, so that progress can be read back by a second run.
 */
#include <unistd.h>

#include <filesystem>

#include "heistgrid_fixture.h"
#include "platform/store/sqlite_store.h"

using Heistgrid::Directions;

namespace {
int Buttons(engine::Engine& e) { return static_cast<int>(e.FindPath("Canvas/Content")->ChildCount()); }
}  // namespace

class Screens : public HeistgridFixture {
protected:
    void Start() { StartGame(); }
    // Must be called with the home screen showing. A failed ASSERT here leaves this helper only,
    // and the calling test goes on to its next line.
    void Choose(const std::string& button) {
        ASSERT_TRUE(runner->TapObject("Canvas/PlayBtn"));
        ASSERT_TRUE(Shown("Canvas/DifficultyPanel"));
        ASSERT_TRUE(runner->TapObject("Canvas/DifficultyPanel/Panel/" + button));
        runner->RunFrames(1);
        ASSERT_EQ(runner->engine().currentScreen(), 1);
    }
};

TEST_F(Screens, AFreshPlayerSeesTheFirstLevelOfEachDifficultyUnlocked) {
    Start();
    Choose("EasyBtn");
    auto& e = runner->engine();
    EXPECT_EQ(TextOf("Canvas/DifficultyTitle"), "EASY");
    EXPECT_EQ(Buttons(e), 30);
    EXPECT_EQ(ImageOf("Canvas/Content/1"), "sprites/ui/level_unlocked.svg");
    EXPECT_EQ(ImageOf("Canvas/Content/2"), "sprites/ui/level_locked.svg");
    EXPECT_FALSE(Shown("Canvas/Content/1/stars"));
    // Levels are numbered through all difficulties, so the first of each is 1, 31 and 61. All
    // three must be stored as unlocked although only the easy list was opened.
    for (int n : {1, 31, 61}) EXPECT_EQ(store().GetInt("level_status" + std::to_string(n), 0), 1) << n;

    // The tap itself has to land, since the object is there; what must not happen is the change of
    // screen and the stored selection.
    ASSERT_TRUE(runner->TapObject("Canvas/Content/2"));
    runner->RunFrames(1);
    EXPECT_EQ(e.currentScreen(), 1) << "a locked level ignores taps";
    EXPECT_FALSE(store().HasKey("selected_level"));
}

TEST_F(Screens, AStoredStatusOtherThanOneNeverLocksTheFirstLevel) {
    // Each value gets a run of its own: the status goes into the store before the start, and
    // opening the list must put it back to 1.
    for (int stored : {2, -1, 0}) {
        SCOPED_TRACE("level_status1 = " + std::to_string(stored));
        Prefill().SetInt("level_status1", stored);
        Start();
        Choose("EasyBtn");
        EXPECT_EQ(ImageOf("Canvas/Content/1"), "sprites/ui/level_unlocked.svg");
        EXPECT_EQ(store().GetInt("level_status1", 0), 1);
        ASSERT_TRUE(runner->TapObject("Canvas/Content/1"));
        runner->RunFrames(1);
        EXPECT_EQ(runner->engine().currentScreen(), 2);
        runner.reset();
    }
}

TEST_F(Screens, DifficultiesMapButtonsToGlobalLevels) {
    // Button numbers restart in each list while the stored keys do not: hard button 32 is level 60
    // + 32 = 92, and medium button 5 is level 30 + 5 = 35.
    Prefill().SetInt("level_status92", 1);
    Prefill().SetInt("level_status35", 1);
    Prefill().SetInt("stars_got35", 2);
    Start();
    Choose("HardBtn");
    EXPECT_EQ(TextOf("Canvas/DifficultyTitle"), "HARD");
    EXPECT_EQ(Buttons(runner->engine()), 32);
    ASSERT_TRUE(runner->TapObject("Canvas/Content/32"));
    runner->RunFrames(1);
    EXPECT_EQ(store().GetInt("selected_level", 0), 92);
    EXPECT_EQ(runner->engine().currentScreen(), 2);

    runner->Key("Escape");  // the play screen's quit popup
    ASSERT_TRUE(Shown("Canvas/QuitPopup"));
    runner->TapObject("Canvas/QuitPopup/Panel/YesBtn");
    runner->RunFrames(1);
    ASSERT_EQ(runner->engine().currentScreen(), 1);
    runner->Key("Escape");
    ASSERT_EQ(runner->engine().currentScreen(), 0) << "back from the list to home";
    Choose("MediumBtn");
    EXPECT_TRUE(Shown("Canvas/Content/5/stars"));
    EXPECT_EQ(ImageOf("Canvas/Content/5/stars/Star1"), "sprites/ui/star_filled.svg");
    EXPECT_EQ(ImageOf("Canvas/Content/5/stars/Star2"), "sprites/ui/star_filled.svg");
    EXPECT_EQ(ImageOf("Canvas/Content/5/stars/Star3"), "sprites/ui/star_empty.svg");
    runner->TapObject("Canvas/Content/5");
    runner->RunFrames(1);
    EXPECT_EQ(store().GetInt("selected_level", 0), 35);
}

TEST_F(Screens, TheHomeBackKeyClosesThePanelFirstThenTogglesTheQuitPopup) {
    Start();
    runner->TapObject("Canvas/PlayBtn");
    ASSERT_TRUE(Shown("Canvas/DifficultyPanel"));
    runner->Key("Escape");
    EXPECT_FALSE(Shown("Canvas/DifficultyPanel"));
    EXPECT_FALSE(Shown("Canvas/QuitPopup"));
    runner->Key("Back");
    EXPECT_TRUE(Shown("Canvas/QuitPopup"));
    runner->Key("Escape");
    EXPECT_FALSE(Shown("Canvas/QuitPopup"));
    // Opens the popup once more, because the press before it closed it and the Yes button has to
    // be on show for the tap.
    runner->Key("Escape");
    runner->TapObject("Canvas/QuitPopup/Panel/YesBtn");
    EXPECT_TRUE(runner->host().quitRequested());
}

TEST_F(Screens, ANewPlayersFirstLevelIsKeptAcrossARestart) {
    // The process id keeps test processes running at the same time out of each other's directory;
    // the removal below clears anything left under the same name.
    auto dir = std::filesystem::temp_directory_path() / ("heistgrid_chain_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    {
        auto store = engine::SqliteStore::Open(dir / "progress.db", error);
        ASSERT_TRUE(store) << error;
        // The store is handed over to the game here, so the test reads progress through the
        // screens until the run has ended.
        StartGame(std::move(store));
        Choose("EasyBtn");
        ASSERT_TRUE(runner->TapObject("Canvas/Content/1"));
        runner->RunFrames(2);
        Continue();
        EXPECT_TRUE(Shown("Demo/Hand")) << "level 1 teaches";
        SwipeOn(Thief(), Directions::up);
        Settle();
        runner->RunSeconds(1.1);
        ASSERT_TRUE(runner->TapObject("Canvas/GameWinPopup/Panel/LevelsBtn"));
        runner->RunFrames(1);
        EXPECT_TRUE(Shown("Canvas/Content/1/stars"));
        EXPECT_EQ(ImageOf("Canvas/Content/2"), "sprites/ui/level_unlocked.svg");
        // Ends the first run and lets go of its store before the same file is opened again, so
        // what is found next came from disk.
        runner.reset();
    }
    auto store = engine::SqliteStore::Open(dir / "progress.db", error);
    ASSERT_TRUE(store) << error;
    // These reads come before the store is moved into the second run, after which this pointer is
    // empty. A win in one step is worth all three stars and unlocks level 2.
    EXPECT_EQ(store->GetInt("stars_got1", 0), 3);
    EXPECT_EQ(store->GetInt("level_status2", 0), 1);
    StartGame(std::move(store));
    Choose("EasyBtn");
    EXPECT_EQ(ImageOf("Canvas/Content/2"), "sprites/ui/level_unlocked.svg");
    EXPECT_EQ(ImageOf("Canvas/Content/1/stars/Star3"), "sprites/ui/star_filled.svg");
    // The run, and the database it holds, must be gone before the directory is deleted.
    runner.reset();
    std::filesystem::remove_all(dir);
}
