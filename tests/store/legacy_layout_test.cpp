// Moving an old data directory (one game's files straight in it) into the game's folder: nothing lost,
// also when the move is killed halfway.
#include "platform/store/legacy_layout.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "temp_dir.h"

namespace {
using engine::DataDir;
using engine::LegacyLayout;
using engine::SqliteStore;
namespace fs = std::filesystem;

// The keys run from stars_got1 to stars_got40 and hold the number modulo 4, so key 7 holds 3.
constexpr int kKeys = 40;

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An old layout as a killed earlier build leaves it: the last writes only in the store's log.
void MakeOldLayout(const fs::path& dir) {
    // The store is written in a child process so that it can die without closing. A normal close
    // would let SQLite fold the log into the main file and delete it, and the case under test
    // would be gone.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = SqliteStore::Open(dir / DataDir::kStoreFileName, error);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program.
        if (!store) _exit(2);
        for (int i = 1; i <= kKeys; ++i) store->SetInt("stars_got" + std::to_string(i), i % 4);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // If the store failed to open, the child exited with 2 instead of dying by the signal, and the
    // layout is not usable.
    ASSERT_TRUE(WIFSIGNALED(status));
    WriteFile(dir / DataDir::kAnalyticsFileName, "{\"event\":\"a_Game Start\"}\n");
    WriteFile(dir / "Screenshot_1.png", "png bytes");
    ASSERT_TRUE(fs::exists(dir / "progress.db-wal")) << "the old layout should hold writes in its log";
}

// Checks both ends of a move: the old names are gone, and the contents can be read in the game's
// folder.
void ExpectEverythingMoved(const fs::path& dir, const fs::path& game) {
    for (const char* name : {"progress.db", "progress.db-wal", "progress.db-shm", "analytics.jsonl", "Screenshot_1.png"})
        EXPECT_FALSE(fs::exists(dir / name)) << name << " is still in the old place";
    EXPECT_EQ(ReadFile(game / DataDir::kAnalyticsFileName), "{\"event\":\"a_Game Start\"}\n");
    EXPECT_EQ(ReadFile(game / "Screenshot_1.png"), "png bytes");
    std::string error;
    // SQLite looks for the log under the database's own name beside it. The last writes are found
    // only if both files arrived together.
    auto store = SqliteStore::Open(game / DataDir::kStoreFileName, error);
    ASSERT_TRUE(store) << error;
    // The default -1 lies outside the stored values 0 to 3, so a lost key cannot pass as a saved
    // one.
    for (int i = 1; i <= kKeys; ++i) ASSERT_EQ(store->GetInt("stars_got" + std::to_string(i), -1), i % 4) << "key " << i;
}

class LegacyLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    TempDir dir_;
    // Asking for this path must not create the folder, because one test expects it to be absent
    // after a move with nothing to do.
    fs::path Game() const { return DataDir::ForGame(dir_.Path(), "heistgrid"); }
};

TEST_F(LegacyLayoutTest, MovesTheStoreItsLogAndFilesIntoTheGamesFolder) {
    MakeOldLayout(dir_.Path());
    std::string error;
    ASSERT_TRUE(LegacyLayout::MoveInto(dir_.Path(), Game(), error)) << error;
    ExpectEverythingMoved(dir_.Path(), Game());
    // A second start finds nothing old and changes nothing.
    ASSERT_TRUE(LegacyLayout::MoveInto(dir_.Path(), Game(), error)) << error;
    ExpectEverythingMoved(dir_.Path(), Game());
}

TEST_F(LegacyLayoutTest, ANewDataDirectoryHasNothingToMove) {
    std::string error;
    EXPECT_TRUE(LegacyLayout::MoveInto(dir_.Path(), Game(), error)) << error;
    // Not even an empty folder may appear when there is nothing to move.
    EXPECT_FALSE(fs::exists(Game()));
}

// The move is killed right after each of its steps in turn; the next start finishes it.
TEST_F(LegacyLayoutTest, AMoveKilledAfterAnyStepIsFinishedByTheNextStart) {
    // Each round has its own directory and a fresh old layout, so a kill after step 3 never builds
    // on what the round for step 2 left.
    for (int stopAfter = 1; stopAfter <= 5; ++stopAfter) {
        TempDir round;
        const fs::path game = DataDir::ForGame(round.Path(), "heistgrid");
        MakeOldLayout(round.Path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            std::string error;
            // The callback runs after each step with the count kept in the child. At the chosen
            // step the child kills itself, leaving the files as an interrupted start would.
            LegacyLayout::MoveInto(round.Path(), game, error, [&](const fs::path&) {
                if (++steps == stopAfter) kill(getpid(), SIGKILL);
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Only recorded here, since in the last round the child may finish the move and exit
        // normally.
        const bool killed = WIFSIGNALED(status);
        std::string error;
        // This call plays the next start: it finds some files in the new place and the rest in the
        // old one, and must still succeed.
        ASSERT_TRUE(LegacyLayout::MoveInto(round.Path(), game, error)) << "after step " << stopAfter << ": " << error;
        ExpectEverythingMoved(round.Path(), game);
        // Four files move (the store's shared-memory index may not exist): a kill after the fifth never comes.
        if (stopAfter <= 4) {
            EXPECT_TRUE(killed) << "step " << stopAfter << " never came";
        }
    }
}

TEST_F(LegacyLayoutTest, TwoStoresAreBothLeftAndTheProblemIsNamed) {
    MakeOldLayout(dir_.Path());
    fs::create_directories(Game());
    // Plain text is enough, since the test only compares bytes afterwards and never opens this
    // file as a store.
    WriteFile(Game() / DataDir::kStoreFileName, "newer store");
    const std::string before = ReadFile(dir_.Path() / DataDir::kStoreFileName);
    std::string error;
    EXPECT_FALSE(LegacyLayout::MoveInto(dir_.Path(), Game(), error));
    EXPECT_NE(error.find("both"), std::string::npos) << error;
    // The message has to name the file in the game's folder, so that a user can find the clash.
    EXPECT_NE(error.find((Game() / DataDir::kStoreFileName).string()), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir_.Path() / DataDir::kStoreFileName), before);
    EXPECT_EQ(ReadFile(Game() / DataDir::kStoreFileName), "newer store");
}

}  // namespace
