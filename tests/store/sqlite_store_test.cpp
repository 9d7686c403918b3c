// What only the file-backed store does: creating, refusing foreign files, failing writes, surviving kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "store/temp_dir.h"

namespace {

using engine::SqliteStore;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store file with enough rows to span many pages, closed so everything is in the main file.
std::string MakeStoreFile(const std::filesystem::path& file) {
    std::string error;
    auto store = SqliteStore::Open(file, error);
    EXPECT_TRUE(store) << error;
    // 400 values of 200 bytes make at least 80,000 bytes, so the cuts made by a later test remove
    // real pages.
    for (int i = 0; i < 400; ++i) store->SetString("level." + std::to_string(i), std::string(200, char('a' + i % 26)));
    // Closing the last connection moves the log's content into the main file; reading earlier
    // could miss rows.
    store.reset();
    return ReadAll(file);
}

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests here count logged errors, so each must start with none.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    TempDir dir_;
};

TEST_F(SqliteStoreTest, CreatesFileAndDirectoriesAndKeepsASchemaVersion) {
    // Neither "a" nor "b" exists yet, so Open has to create both.
    auto file = dir_.Path() / "a" / "b" / "progress.db";
    std::string error;
    {
        auto store = SqliteStore::Open(file, error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(error.empty());
        store->SetInt("unlocked", 4);
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // The layout version sits in the header's user-version field (offset 60, big-endian) for later migrations.
    std::string bytes = ReadAll(file);
    // The four version bytes end at offset 64, so a shorter file could not hold them all.
    ASSERT_GE(bytes.size(), 64u);
    // The explicit length is needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(bytes.substr(60, 4), std::string("\0\0\0\1", 4));

    // An empty file (left by an interrupted first start) is set up rather than refused.
    auto emptyFile = dir_.Path() / "empty.db";
    WriteAll(emptyFile, "");
    auto store = SqliteStore::Open(emptyFile, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x", 0), 1);
}

TEST_F(SqliteStoreTest, RefusesFilesThatAreNotAStoreAndLeavesThemUntouched) {
    auto real = dir_.Path() / "real.db";
    const std::string store = MakeStoreFile(real);
    ASSERT_GT(store.size(), 40000u);
    std::string newer = store;
    // Offset 63 is the lowest byte of the big-endian version, so the four bytes become 0 0 0 2.
    newer[63] = 2;  // user version 2: written by a later build
    std::string unversioned = store;
    unversioned[63] = 0;  // a table of that name, but not made by this program
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(9000, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // The cases go from files that are no database at all to real ones that must still be refused.
    // The two "damaged" files begin with a whole header whose recorded page count no longer fits
    // the shortened file.
    const Case cases[] = {
        {"text", "level1=3\nlevel2=1\n", "not a store database"},
        {"noise", noise, "not a store database"},
        {"header and noise", std::string("SQLite format 3\0", 16) + noise, "not a store database"},
        {"first half", store.substr(0, store.size() / 2), "damaged"},
        {"one page short", store.substr(0, store.size() - 4096), "damaged"},
        {"cut header", store.substr(0, 60), "not a store database"},
        {"newer build", newer, "newer build"},
        {"unversioned", unversioned, "another kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        auto file = dir_.Path() / (std::string(c.name) + ".db");
        WriteAll(file, c.bytes);
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(file, error));
        // Every refusal has to name the file and the problem, and fit on one line.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_EQ(std::filesystem::file_size(file), c.bytes.size());
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
        EXPECT_TRUE(ReadAll(file) == c.bytes) << "the file was changed";
        for (const char* side : {"-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::exists(file.string() + side)) << "left behind " << side;
    }
}

TEST_F(SqliteStoreTest, UnopenablePathsGiveAnErrorNamingThem) {
    auto blocker = dir_.Path() / "plain-file";
    WriteAll(blocker, "not a directory");
    // A directory in place of the file, a file used as the parent directory, and a parent that
    // cannot be created below a file.
    const std::filesystem::path paths[] = {dir_.Path(), blocker / "progress.db", blocker / "deeper" / "progress.db"};
    for (const auto& path : paths) {
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(path, error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_EQ(ReadAll(blocker), "not a directory");
}

// The file size limit makes writes fail even for root, the way a full disk does. What could not be
// saved stays in memory, is told once, and goes to the file with the first later write that has room.
TEST_F(SqliteStoreTest, FailedWritesStayInMemoryAndAreSavedByTheNextWriteWithRoom) {
    auto file = dir_.Path() / "progress.db";
    std::string error;
    auto store = SqliteStore::Open(file, error);
    ASSERT_TRUE(store) << error;
    store->SetString("save", "old");

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(1 << 20, 'n');
    store->SetString("save", big);
    store->SetInt("score", 7);  // fails too: the big value goes with it
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    auto errors = engine::Log::Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'save'"), std::string::npos) << errors[0];
    auto failure = store->TakeSaveFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find("'save'"), std::string::npos) << failure->message;
    EXPECT_NE(failure->reason.find("file size limit"), std::string::npos) << failure->reason;
    EXPECT_FALSE(store->TakeSaveFailure()) << "a failure is told once";
    EXPECT_EQ(store->GetString("save", "?"), big);
    EXPECT_EQ(store->GetInt("score", 0), 7);
    EXPECT_EQ(store->Unsaved(), (std::set<std::string>{"save", "score"}));

    // Once there is room again, one write saves everything still unsaved.
    store->SetString("other", "x");
    EXPECT_TRUE(store->Unsaved().empty());
    store.reset();
    store = SqliteStore::Open(file, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetString("save", "?"), big);
    EXPECT_EQ(store->GetInt("score", 0), 7);
    EXPECT_EQ(store->GetString("other", "?"), "x");
    EXPECT_EQ(engine::Log::Errors().size(), 2u);
    EXPECT_FALSE(store->TakeSaveFailure());
}

// A log or shared-memory file that is a folder would fail every save: the store is refused at start.
TEST_F(SqliteStoreTest, SideFilesThatAreNotFilesAreRefusedAtOpen) {
    for (const char* suffix : {"-shm", "-wal", "-journal"}) {
        auto file = dir_.Path() / (std::string("with") + suffix) / "progress.db";
        MakeStoreFile(file);
        std::filesystem::create_directories(file.string() + suffix);
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(file, error)) << suffix;
        EXPECT_NE(error.find(file.string() + suffix + " is a folder"), std::string::npos) << error;
    }
}

// A child writes keys in a loop and reports each write that returned; it is killed at random moments.
// Every reported write must be in the file afterwards, and the file must still open.
TEST_F(SqliteStoreTest, NoReturnedWriteIsLostWhenTheProcessIsKilled) {
    // All rounds share this file, so each later child opens a store that has already lived through
    // kills. The round number in the key keeps their writes apart.
    auto file = dir_.Path() / "progress.db";
    std::mt19937 rng(12345);
    // The delay covers opening the store too, so some kills may come before the first write.
    std::uniform_int_distribution<int> delayMs(1, 30);
    int totalReported = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            std::string error;
            auto store = SqliteStore::Open(file, error);
            if (!store) _exit(2);
            for (int i = 0;; ++i) {
                // The value depends on both numbers: write 3 of round 2 stores 23, so a mixed-up
                // row would be noticed.
                store->SetInt("r" + std::to_string(round) + "." + std::to_string(i), i * 7 + round);
                // The index is sent only after SetInt returned. Once in the pipe it outlives the
                // child, so the parent learns of each write it may insist on. A write in progress
                // at the kill is not reported and may be lost.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // The parent has to close its own write end, or the read loop below would never see the
        // end of the pipe.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // An exit code of 2 means the store did not open, and 3 that the pipe write failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        std::vector<int> reported;
        int index = 0;
        while (read(fds[0], &index, sizeof index) == sizeof index) reported.push_back(index);
        close(fds[0]);
        totalReported += static_cast<int>(reported.size());

        std::string error;
        // This store closes at the end of the round, so no open SQLite connection is carried into
        // the next fork.
        auto store = SqliteStore::Open(file, error);
        ASSERT_TRUE(store) << "round " << round << ": " << error;
        for (int i : reported)
            ASSERT_EQ(store->GetInt("r" + std::to_string(round) + "." + std::to_string(i), -1), i * 7 + round)
                << "round " << round << ", write " << i << " of " << reported.size();
    }
    EXPECT_GT(totalReported, 30) << "the children hardly wrote anything, so the kills proved little";
    EXPECT_TRUE(engine::Log::Errors().empty());
}

}  // namespace
