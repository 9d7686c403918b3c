// The catalogue of game modules: what each module tells the application, and the content checks
// that decide whether a game can start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/game_catalog.h"
#include "platform/core/content.h"
#include "platform/store/memory_store.h"

namespace {
namespace fs = std::filesystem;

// Holds the list of game modules against the folders the build found, against the configuration
// that ConfigFor makes from each module, and against faulty content. The plain tests read the
// catalogue as it stands. The BrokenContent tests first build a temporary tree of links and set it
// as the content folder, so one file can be swapped while the source content stays as it was.
// Checks() then asks ConfigFor about each game and keeps the error under the game's name, which
// shows which games a fault stops.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    // An empty list gives no items and a final comma adds none: "a,b," gives a and b. Two commas
    // in a row do give an empty item, which would then count as a folder name.
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

TEST(GameCatalogTest, EveryGameFolderIsOneModuleOfTheCatalogue) {
    // The build finds the game folders by their module header; each must be listed, under its
    // folder's name (its data and content folders are named by it too).
    std::set<std::string> folders, listed;
    for (const auto& f : Split(PUZZLES_GAME_FOLDERS)) folders.insert(f);
    // The insert is checked because a set swallows duplicates: a game listed twice would still
    // compare equal below.
    for (const auto& g : GameCatalog::Games()) EXPECT_TRUE(listed.insert(g.name).second) << g.name << " is listed twice";
    EXPECT_EQ(listed, folders);
}

TEST(GameCatalogTest, EachModuleDescribesAGameTheApplicationCanStart) {
    for (const GameModule& g : GameCatalog::Games()) {
        SCOPED_TRACE(g.name);
        EXPECT_FALSE(g.title.empty());
        EXPECT_TRUE(fs::is_regular_file(fs::path(PUZZLES_SOURCE_CONTENT_DIR) / g.icon)) << g.icon;
        // A module that is not built ends the whole test here, not just its own turn, so the games
        // after it go unchecked.
        ASSERT_TRUE(g.built());
        ASSERT_GE(g.firstScreen, 0);
        // Together with the line above this also refuses a module without screens, since no index
        // is both at least 0 and below 0.
        ASSERT_LT(g.firstScreen, static_cast<int>(g.screens.size()));
        std::set<std::string> names;
        for (const auto& s : g.screens) {
            EXPECT_TRUE(names.insert(s.name).second) << "two screens named " << s.name;
            EXPECT_TRUE(s.layout) << s.name;
        }
        ASSERT_TRUE(g.progress);
        EXPECT_FALSE(g.progress(engine::MemoryStore()).empty()) << "a fresh player's line";

        std::string error;
        auto config = GameCatalog::ConfigFor(g.name, {}, error);
        ASSERT_TRUE(config) << error;
        // Must stop on a mismatch: the loop below uses one index for both lists.
        ASSERT_EQ(config->screens.size(), g.screens.size());
        for (std::size_t i = 0; i < g.screens.size(); ++i) EXPECT_EQ(config->screens[i].name, g.screens[i].name);
        EXPECT_EQ(config->firstScreen, g.firstScreen);
        // Compares only whether each side has a boot step, not whether it is the same one.
        EXPECT_EQ(static_cast<bool>(config->boot), static_cast<bool>(g.boot));
    }
}

TEST(GameCatalogTest, UnknownAndUnbuiltGamesAreRefusedWithTheirNames) {
    std::string error;
    EXPECT_FALSE(GameCatalog::ConfigFor("chess", {}, error));
    EXPECT_NE(error.find("unknown game \"chess\" ("), std::string::npos) << error;
    for (const auto& g : GameCatalog::Games()) EXPECT_NE(error.find(g.name), std::string::npos) << "names " << g.name << ": " << error;
    for (const auto& g : GameCatalog::Games()) {
        // Without this, the text left by "chess" or by the game before could satisfy the search
        // below.
        error.clear();
        auto config = GameCatalog::ConfigFor(g.name, {}, error);
        EXPECT_EQ(config.has_value(), g.built()) << g.name << ": " << error;
        if (!g.built()) {
            EXPECT_NE(error.find("not built yet"), std::string::npos) << error;
        }
    }
}

// A copy of the shipped content made of links, with one file replaced; the content folder while it lives.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the six X's, so it needs a string it may
        // change, and dir_ is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "catalog_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The walk reaches a folder before what is in it, so the parent exists by the time a link
        // is made. Folders are real and only files are links, which lets a test remove or add a
        // file without changing the source tree.
        for (const auto& e : fs::recursive_directory_iterator(PUZZLES_SOURCE_CONTENT_DIR)) {
            const fs::path to = dir_ / fs::relative(e.path(), PUZZLES_SOURCE_CONTENT_DIR);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        engine::Content::SetDirForTests(dir_);
    }
    void TearDown() override {
        // The content folder is set back first, so that it never names a deleted folder. Removing
        // the tree deletes the links, not the files they point to.
        engine::Content::SetDirForTests({});
        fs::remove_all(dir_);
    }
    void Replace(const std::string& file, const std::string& text) {
        // The link has to go before the write: opening it for output would follow it and overwrite
        // the shipped file.
        fs::remove(dir_ / file);
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    // Each game's check: an empty text when it passes, else its error.
    std::map<std::string, std::string> Checks() {
        std::map<std::string, std::string> out;
        for (const GameModule& g : GameCatalog::Games()) {
            std::string error;
            const bool config = GameCatalog::ConfigFor(g.name, {}, error).has_value();
            // An error text and a missing configuration must come together, since the tests below
            // judge a game by its text alone.
            EXPECT_EQ(config, error.empty()) << g.name << ": " << error;
            out[g.name] = error;
        }
        return out;
    }
    fs::path dir_;
};

// The baseline for the test below: the linked tree by itself causes no error, so an error there
// comes from the changed file.
TEST_F(BrokenContent, TheShippedContentPassesEveryCheck) {
    for (const auto& [game, error] : Checks()) EXPECT_EQ(error, "") << game;
}

TEST_F(BrokenContent, OnlyTheGameThatReadsTheInputDescriptionIsStoppedByItsFaults) {
    const std::string description = "input/InputMaster.inputactions";
    std::ifstream in(dir_ / description);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string noTouchMap = shipped;
    // 15 is the length of "name": "Touch" with its quotes, colon and space. If the shipped file no
    // longer holds that text, find returns npos and replace throws, so the case cannot pass on an
    // unchanged file.
    noTouchMap.replace(noTouchMap.find("\"name\": \"Touch\""), 15, "\"name\": \"Mouse\"");
    const struct {
        const char* what;
        std::string text;
        const char* error;  // Heistgrid's, whole
    } cases[] = {
        {"a syntax fault", "{\n  \"name\": \"InputMaster\",\n  \"maps\": [\n", "content/input/InputMaster.inputactions:4: "},
        {"no map \"Touch\"", noTouchMap,
         "content/input/InputMaster.inputactions: input description \"InputMaster\": no action map \"Touch\""},
        {"not there at all", "", "content/input/InputMaster.inputactions: cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stands for a missing file, not for an empty one.
        if (c.text.empty())
            fs::remove(dir_ / description);
        else
            Replace(description, c.text);
        auto checks = Checks();
        // rfind from position 0 tests for a prefix, so whatever follows it, such as the parser's
        // own words after "4: ", is left open.
        EXPECT_EQ(checks["heistgrid"].rfind(c.error, 0), 0u) << checks["heistgrid"];
        EXPECT_EQ(checks["combtrail"], "") << "Combtrail plays by its buttons alone";
        EXPECT_EQ(checks["tileshift"], "") << "Tileshift plays by its buttons and taps alone";
    }
}

}  // namespace
