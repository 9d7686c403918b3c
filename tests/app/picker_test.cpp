// The game picker: one line of progress per game read from that game's own store, and its taps.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/game_catalog.h"
#include "app/picker/picker_screen.h"
#include "platform/core/log.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/text.h"

namespace {
namespace fs = std::filesystem;

// Tests the picker on a temporary data folder, from two sides. The PickerLines tests write game
// stores and compare the line that PickerLine builds from them. The PickerScreenTest tests run the
// picker without a display, tap its cards, let a frame pass and ask the application which game was
// requested. Both names stand for this one fixture, so each test starts with a new folder and a
// cleared log.
class DataDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The log is shared by the whole process, and the last test expects it to hold no errors,
        // so entries from earlier tests must go.
        engine::Log::Clear();
        std::string pattern = (fs::temp_directory_path() / "picker_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // Stores and runners are locals of the test bodies and helpers, so they are gone before their
    // folder is removed.
    void TearDown() override { fs::remove_all(dir_); }
    // Writes keys into one game's store the way the runner opens it.
    void Write(const std::string& game, const std::vector<std::pair<std::string, int>>& keys) {
        std::string error;
        auto store = engine::SqliteStore::Open(engine::DataDir::ForGame(dir_, game) / engine::DataDir::kStoreFileName, error);
        // A failure here leaves only Write, and the test that called it goes on. On success the
        // store is released on return, before Line reads the same folder.
        ASSERT_TRUE(store) << error;
        for (const auto& [k, v] : keys) store->SetInt(k, v);
    }
    // The name must be in the catalogue, because the result of Find is dereferenced unchecked.
    std::string Line(const std::string& game) { return GameCatalog::PickerLine(*GameCatalog::Find(game), dir_); }
    fs::path dir_;
};

using PickerLines = DataDirFixture;

TEST_F(PickerLines, EachGameReadsOnlyItsOwnStore) {
    // The games share key names with other meanings: Heistgrid's steps and Tileshift's seconds are
    // both "high_score1", and both "level_status" keys exist. Each folder keeps its own.
    Write("heistgrid", {{"stars_got1", 3}, {"stars_got2", 2}, {"high_score1", 4}, {"level_status2", 1}});
    Write("combtrail", {{"level_status2", 1}, {"level_status3", 1}, {"level_status9", 2}, {"honey_count", 25}});
    Write("tileshift", {{"high_score1", 45}, {"high_score2", 80}, {"level_3", 1}});

    // 5 is 3 + 2, from the two stars_got keys; high_score1 and level_status2 add nothing.
    EXPECT_EQ(Line("heistgrid"), "Stars earned: 5 of 276");
    // A game that is not built shows "Coming soon" even with progress in its store, so the
    // expected line depends on built().
    const bool combtrail = GameCatalog::Find("combtrail")->built(), tileshift = GameCatalog::Find("tileshift")->built();
    EXPECT_EQ(Line("combtrail"), combtrail ? "Levels: 3 of 15 \u00b7 Honey: 25" : "Coming soon");
    EXPECT_EQ(Line("tileshift"), tileshift ? "Pictures done: 2 of 12" : "Coming soon");

    std::string error;
    // The paths are spelled out instead of taken from DataDir, which pins the layout on disk:
    // renaming the folder or file would cut players off from their saved progress.
    auto heist = engine::SqliteStore::Open(dir_ / "heistgrid" / "progress.db", error);
    auto tiles = engine::SqliteStore::Open(dir_ / "tileshift" / "progress.db", error);
    ASSERT_TRUE(heist && tiles) << error;
    // The default of 0 differs from both values written, so a missing key cannot pass for a kept
    // one.
    EXPECT_EQ(heist->GetInt("high_score1", 0), 4);
    EXPECT_EQ(tiles->GetInt("high_score1", 0), 45);
}

TEST_F(PickerLines, AGameNeverPlayedShowsNothingEarnedAndGetsNoStoreFile) {
    EXPECT_EQ(Line("heistgrid"), "Stars earned: 0 of 276");
    // Has to come after the line above, whose reading is what might have created the folder.
    EXPECT_FALSE(fs::exists(dir_ / "heistgrid")) << "looking at the progress must not create the game's store";
}

using PickerScreenTest = DataDirFixture;

TEST_F(PickerScreenTest, ATapStartsABuiltGameAndTheBackKeyAsksToQuit) {
    std::string error;
    // The empty name asks for the picker itself instead of a game.
    auto config = GameCatalog::ConfigFor("", dir_, error);
    ASSERT_TRUE(config) << error;
    engine::HeadlessRunner runner(std::move(*config));
    runner.RunFrames(2);
    auto& app = runner.host().application();

    for (const auto& g : GameCatalog::Games()) {
        auto* name = runner.engine().FindPath("Canvas/Games/" + g.name + "/Name");
        ASSERT_NE(name, nullptr) << g.name;
        EXPECT_EQ(name->GetComponent<engine::Text>()->text, g.title);
        // Built games are not tapped here, because a tap would set requestedGame and spoil the
        // check for the games that follow.
        if (g.built()) continue;
        ASSERT_TRUE(runner.TapObject("Canvas/Games/" + g.name));
        runner.RunFrames(1);
        EXPECT_EQ(app.requestedGame(), "") << g.name << " is not built yet and cannot be started";
    }

    runner.Key("Escape");
    EXPECT_TRUE(runner.engine().FindPath("Canvas/QuitPopup")->activeSelf());
    EXPECT_FALSE(app.quitRequested()) << "the back key asks first";
    // The same key closes the popup again, so the card below is tapped with the popup gone.
    runner.Key("Escape");
    EXPECT_FALSE(runner.engine().FindPath("Canvas/QuitPopup")->activeSelf());

    ASSERT_TRUE(runner.TapObject("Canvas/Games/heistgrid"));
    runner.RunFrames(1);
    EXPECT_EQ(app.requestedGame(), "heistgrid");
}

TEST_F(PickerScreenTest, AGameNotBuiltYetIsShownAsComingSoonAndCannotBeStarted) {
    engine::GameHost::Config config;
    // The cards are given by hand, so the case of an unbuilt game, marked by the last field, is
    // tested whatever the catalogue holds.
    config.screens = {PickerScreen::Def({{"heistgrid", "Heistgrid", "sprites/heistgrid/emblem.svg", "Stars earned: 0 of 276", true},
                                         {"later", "Later", "", "Coming soon", false}})};
    engine::HeadlessRunner runner(std::move(config));
    runner.RunFrames(2);
    auto* line = runner.engine().FindPath("Canvas/Games/later/Progress");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<engine::Text>()->text, "Coming soon");
    EXPECT_EQ(runner.engine().FindPath("Canvas/Tagline")->GetComponent<engine::Text>()->text, "Two games. Pick one!") << "it counts the cards";
    // An empty icon path makes no Icon object at all.
    EXPECT_EQ(runner.engine().FindPath("Canvas/Games/later/Icon"), nullptr);
    ASSERT_TRUE(runner.TapObject("Canvas/Games/later"));
    runner.RunFrames(1);
    EXPECT_EQ(runner.host().application().requestedGame(), "");
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

}  // namespace
