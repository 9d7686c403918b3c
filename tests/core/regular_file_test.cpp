/*
 * Checks that the openers accept regular files only, give a readable reason for anything else, and
 * never wait on a pipe. The first test builds a folder with one entry of each kind and runs every
 * opener over all of them; the second checks the size limit and the reasons of a plain read. Both
 * work under names that hold the process id, so test processes running side by side do not meet.
 */
#include "platform/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Everything that is not a regular file is refused by every opener, without waiting: a named pipe
// with nobody at the other end would block an ordinary open forever, so a hang ends the test
// process (the alarm) instead of the run.
TEST(RegularFile, OnlyRegularFilesAreOpenedAndNothingBlocks) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web's file systems have no named pipes or devices (a pipe made under node is a plain file)";
#endif
    const fs::path dir = fs::temp_directory_path() / ("regular_file_test_" + std::to_string(::getpid()));
    // Leftovers of an earlier process with the same id must go, as mkfifo fails on a path that
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "text";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink(dir / "pipe", dir / "link to pipe");

    using Opener = std::function<bool(const fs::path&, std::string&)>;
    // Turns a function that returns a descriptor into a yes or no, and closes what was opened.
    // Descriptor 0 is valid, so only negative values count as refused.
    auto opens = [](int (*open)(const fs::path&, std::string&)) -> Opener {
        return [open](const fs::path& f, std::string& reason) {
            const int fd = open(f, reason);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
        };
    };
    const std::pair<const char*, Opener> openers[] = {
        {"read", [](const fs::path& f, std::string& reason) { return RegularFile::Read(f, 100, reason).has_value(); }},
        {"open for reading", opens(&RegularFile::OpenForReading)},
        {"open for appending", opens(&RegularFile::OpenForAppending)},
        {"open for writing", opens(&RegularFile::OpenForWriting)},
    };
    const std::pair<fs::path, const char*> refused[] = {
        {dir / "folder", "it is a folder, not a file"},
        {dir / "pipe", "it is a named pipe, not a file"},
        {dir / "link to pipe", "it is a named pipe, not a file"},
        {"/dev/null", "it is a device, not a file"},
    };
    ::alarm(20);
    // The alarm covers the whole loop, not each call, and is cancelled after it so that it cannot
    // end a later test.
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        std::string reason;
        EXPECT_TRUE(open(dir / "file", reason)) << reason;
        for (const auto& [file, why] : refused) {
            // Without this, a reason left from the file before could pass for this one's.
            reason.clear();
            EXPECT_FALSE(open(file, reason)) << file;
            EXPECT_EQ(reason, why) << file;
            EXPECT_EQ(RegularFile::NotAFile(file), why) << file;
        }
    }
    ::alarm(0);
    EXPECT_EQ(RegularFile::NotAFile(dir / "file"), "");
    // A missing path also gives an empty answer, so empty does not mean that the file exists.
    EXPECT_EQ(RegularFile::NotAFile(dir / "missing"), "");
    EXPECT_EQ(fs::file_size(dir / "file"), 0u) << "opening for writing empties the file";
    fs::remove_all(dir);
}

TEST(RegularFile, ReadsWholeFilesUpToTheLimit) {
    const fs::path file = fs::temp_directory_path() / ("regular_file_read_" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    std::string reason;
    auto whole = RegularFile::Read(file, 1000, reason);
    ASSERT_TRUE(whole) << reason;
    EXPECT_EQ(*whole, std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and fail with 999.
    EXPECT_FALSE(RegularFile::Read(file, 999, reason));
    EXPECT_EQ(reason, "it holds more than 999 bytes");
    fs::remove(file);
    EXPECT_FALSE(RegularFile::Read(file, 1000, reason));
    // The reason still held the text about 999 bytes, so this also shows that a new failure
    // replaces it.
    EXPECT_EQ(reason, "No such file or directory");
    // A file the system reports as empty is still read to its end.
    auto status = RegularFile::Read("/proc/self/status", 1 << 20, reason);
    ASSERT_TRUE(status) << reason;
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

}  // namespace
