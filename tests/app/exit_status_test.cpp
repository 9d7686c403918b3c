// The application's exit status and messages for bad scripts, bad stores and bad content: one table
// a family, each row one run of the program as a player or CI would start it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one row of a table, deleted with its contents when the row ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "app_test_XXXXXX").string();
        // mkdtemp creates the folder and writes its name over the six X characters in place.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        fs::permissions(path_, fs::perms::all);  // also for a run that drops to another user
    }
    ~TempDir() {
        std::error_code ec;
        // Rows take write permission away from folders, and a folder without it cannot be emptied,
        // so the modes are given back before remove_all. The error_code overloads keep this
        // destructor from throwing over leftovers.
        fs::permissions(path_, fs::perms::all, ec);
        for (auto& e : fs::recursive_directory_iterator(path_, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Makes one shell word of a string. Nothing can be escaped inside single quotes, so a quote in the
// text closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What one command line did. The status stays -1 when the shell could not be started, which
// matches no row.
struct Run {
    int status = -1;
    std::string output;  // standard output and standard error
};

// Runs a shell command line with the application's environment for tests. A run that hangs (a pipe
// opened for reading or writing waits for the other end) is killed after a minute, all of it (the
// program outlives a plain SIGTERM to the shell), and fails with status 137.
Run Shell(const std::string& line) {
    Run r;
    const std::string bounded = "timeout -s KILL 60 sh -c " + Quote("SDL_AUDIODRIVER=dummy " + line) + " 2>&1";
    FILE* p = ::popen(bounded.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int w = ::pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return r;
}

// PUZZLES_APP is a macro set by the build. The game is fixed here, and the rows rely on that when
// they look for the store in data/heistgrid.
std::string App(const std::string& args) { return std::string(PUZZLES_APP) + " --headless --game heistgrid " + args; }

// The same in a window on SDL's display-less driver, where the sound device opens (and the mixer plays).
std::string InWindow(const std::string& args) { return "SDL_VIDEODRIVER=dummy " + std::string(PUZZLES_APP) + " --game heistgrid " + args; }

// Makes missing parent folders first. Binary mode keeps the bytes as given, and the temporary
// stream is closed at the end of its statement, so the program started next reads the complete
// file.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Gives the bytes unchanged, or an empty string when the file cannot be opened.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the shipped content made of links, with some files replaced.
void MirrorContent(const fs::path& into, const std::map<std::string, std::string>& replaced) {
    // The links point at paths below this one, so the macro has to be an absolute path; a relative
    // one would be resolved from each link's own folder.
    const fs::path from = PUZZLES_SOURCE_CONTENT;
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        // The part below the source is kept, so heistgrid/board.txt lands at the same place in the
        // copy. A folder is visited before its contents, so it exists by the time links are made
        // in it.
        const fs::path to = into / fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(to);
        else fs::create_symlink(e.path(), to);
    }
    for (const auto& [file, text] : replaced) {
        // The link has to go first: writing through it would overwrite the shipped file.
        fs::remove(into / file);
        WriteFile(into / file, text);
    }
}

// A store this build wrote (a short run on a fresh folder).
void MakeStore(const fs::path& dir) { ASSERT_EQ(Shell(App("--data-dir " + Quote(dir.string()) + " --frames 2")).status, 0); }

// Makes `file` a folder or a named pipe in place of what was there.
void Become(const fs::path& file, fs::file_type type) {
    fs::remove(file);
    if (type == fs::file_type::directory) fs::create_directories(file);
    else ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
}

// A user the test can drop to, so file modes hold even when the tests run as root. A checkout in a
// private folder (root's home) is out of that user's reach, so the program and its content are
// copied into `dir` first; the command line then runs that copy with `args`.
constexpr uid_t kPlainUser = 65534;
std::string AsPlainUser(const fs::path& dir, const std::string& args) {
    if (::geteuid() != 0) return App(args);
    const fs::path copy = dir / "program";
    fs::create_directories(copy);
    fs::copy_file(PUZZLES_APP, copy / "puzzles");
    fs::copy(PUZZLES_SOURCE_CONTENT, copy / "content", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::permissions(copy, fs::perms::all);
    return "setpriv --reuid=" + std::to_string(kPlainUser) + " --regid=" + std::to_string(kPlainUser) + " --clear-groups env " +
           Quote((copy / "puzzles").string()) + " --headless --game heistgrid " + args;
}

// Why a row that needs the plain user cannot run here, or empty.
std::string NoPlainUser() {
    if (::geteuid() != 0) return {};
    return ::getpwuid(kPlainUser) ? std::string() : "there is no user " + std::to_string(kPlainUser) + " to drop to";
}

// With little or no room to write: a file size limit of `kilobytes` (the signal it raises is ignored, so
// writes past it fail as on a full disk).
std::string NoRoom(int kilobytes) {
    // The words after the quoted script become $0 and the arguments, and exec replaces bash with
    // them while the limit and the ignored signal carry over. What follows must therefore start
    // with a program, not an assignment. bash counts the limit in units of 1024 bytes, so 64
    // allows files of up to 65536 bytes.
    return "bash -c 'trap \"\" XFSZ; ulimit -f " + std::to_string(kilobytes) + "; exec \"$0\" \"$@\"' ";
}

struct Row {
    const char* name;
    std::function<std::string(const fs::path& dir)> command;  // set-up in `dir`, then the command line
    int status;
    const char* message;
    std::function<void(const fs::path& dir)> after = nullptr;  // what must hold afterwards
    std::function<std::string()> unavailable = nullptr;        // why the row cannot run here, if it cannot
};

void RunTable(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (const std::string why = row.unavailable ? row.unavailable() : ""; !why.empty()) {
            std::printf("[  SKIPPED ] %s: %s\n", row.name, why.c_str());
            continue;
        }
        TempDir dir;
        const std::string line = row.command(dir.Path());
        const Run r = Shell(line);
        EXPECT_EQ(r.status, row.status) << row.name << "\n" << r.output;
        EXPECT_NE(r.output.find(row.message), std::string::npos) << row.name << ": no \"" << row.message << "\" in\n" << r.output;
        // Each row's script checks what must hold on the way; its status comes from the fault alone.
        EXPECT_EQ(r.output.find(": expected "), std::string::npos) << row.name << ": a script expectation failed\n" << r.output;
        if (row.after) row.after(dir.Path());
    }
}

// A script file in `dir` and the run that plays it on the data folder `dir`/data.
std::string Script(const fs::path& dir, const std::string& text, const std::string& extra = "") {
    // The script lies beside the data folder, not in it, so checks that list the data folder do
    // not meet it. Relative names in dump and screenshot land in data.
    WriteFile(dir / "s.txt", text);
    return App("--data-dir " + Quote((dir / "data").string()) + " --script " + Quote((dir / "s.txt").string()) + " " + extra);
}

// The same command line for another game, or for the picker (`game` empty).
std::string OtherGame(std::string line, const std::string& game) {
    const std::string heistgrid = " --game heistgrid";
    return line.replace(line.find(heistgrid), heistgrid.size(), game.empty() ? "" : " " + game);
}

}  // namespace

TEST(ExitStatus, ScriptFailuresAndBadOptions) {
    RunTable({
        {"cut short by --frames", [](const fs::path& d) { return Script(d, "wait 0.1\nwait 5\n", "--frames 30"); }, 1,
         "s.txt:2: the script was cut short by --frames 30"},
        {"a folder as the script", [](const fs::path& d) { return App("--data-dir " + Quote((d / "data").string()) + " --script " + Quote(d.string())); },
         1, "cannot read the script: it is a folder, not a file"},
        {"a named pipe as the script",
         [](const fs::path& d) {
             Become(d / "s.txt", fs::file_type::fifo);
             return App("--data-dir " + Quote((d / "data").string()) + " --script " + Quote((d / "s.txt").string()));
         },
         1, "s.txt: cannot read the script: it is a named pipe, not a file"},
        {"a device as the script", [](const fs::path& d) { return App("--data-dir " + Quote((d / "data").string()) + " --script /dev/zero"); }, 1,
         "/dev/zero: cannot read the script: it is a device, not a file"},
        {"a script longer than a script can be", [](const fs::path& d) { return Script(d, std::string(1 << 20, '\n') + "wait 0.1\n"); }, 1,
         "s.txt: cannot read the script: it holds more than 1048576 bytes"},
        {"screenshot on a device", [](const fs::path& d) { return Script(d, "wait 0.1\nscreenshot /dev/full\n"); }, 1,
         "s.txt:2: screenshot failed: /dev/full: cannot be written: it is a device, not a file"},
        {"dump on a device", [](const fs::path& d) { return Script(d, "dump /dev/full\n"); }, 1,
         "/dev/full: cannot be written: it is a device, not a file"},
        {"dump into a named pipe",
         [](const fs::path& d) {
             Become(d / "pipe.json", fs::file_type::fifo);
             return Script(d, "wait 0.1\ndump " + (d / "pipe.json").string() + "\n");
         },
         1, "pipe.json: cannot be written: it is a named pipe, not a file"},
        {"screenshot into a folder",
         [](const fs::path& d) {
             fs::create_directories(d / "data/shot.png");
             return Script(d, "wait 0.1\nscreenshot shot.png\n");
         },
         1, "shot.png: cannot be written: it is a folder, not a file"},
        {"the analytics log a named pipe: the events are lost, the run goes on",
         [](const fs::path& d) {
             fs::create_directories(d / "data/heistgrid");
             Become(d / "data/heistgrid/analytics.jsonl", fs::file_type::fifo);
             return Script(d, "wait 0.1\nexpect-shown Canvas/PlayBtn\n");
         },
         0, "analytics.jsonl: the event \"a_Game Start\" is lost: it is a named pipe, not a file"},
        {"screenshot with no room to write",
         [](const fs::path& d) { return NoRoom(64) + Script(d, "wait 0.1\nscreenshot shot.png\n"); }, 1,
         "cannot be written: File too large",
         [](const fs::path& d) {
             for (const auto& e : fs::directory_iterator(d / "data"))
                 EXPECT_EQ(e.path().extension() == ".png" || e.path().string().find(".part") != std::string::npos, false) << e.path();
         }},
        {"dump over the store",
         [](const fs::path& d) {
             MakeStore(d / "data");
             return Script(d, "dump progress.db\n");
         },
         1, "s.txt:1: refused to write over",
         [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/heistgrid/progress.db").substr(0, 15), "SQLite format 3"); }},
        {"dump over the store in the game's folder",
         [](const fs::path& d) {
             MakeStore(d / "data");
             return Script(d, "dump heistgrid/progress.db\n");
         },
         1, "refused to write over", [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/heistgrid/progress.db").substr(0, 6), "SQLite"); }},
        {"screenshot over the store's log", [](const fs::path& d) { return Script(d, "screenshot progress.db-wal\n"); }, 1,
         "the game keeps its data in progress.db-wal"},
        {"dump over the analytics log", [](const fs::path& d) { return Script(d, "dump analytics.jsonl\n"); }, 1,
         "the game keeps its data in analytics.jsonl"},
        {"dump through a link to the store",
         [](const fs::path& d) {
             MakeStore(d / "data");
             fs::create_symlink(d / "data/heistgrid/progress.db", d / "data/scene.json");
             return Script(d, "dump scene.json\n");
         },
         1, "refused to write over", [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/heistgrid/progress.db").substr(0, 6), "SQLite"); }},
        {"a store's name in another folder", [](const fs::path& d) { return Script(d, "dump old/progress.db\n"); }, 1,
         "refused to write over"},
        // The picker runs no game, yet every game's store, log and folder is kept from a script.
        {"picker: dump over a game's store",
         [](const fs::path& d) {
             MakeStore(d / "data");
             return OtherGame(Script(d, "wait 0.1\ndump heistgrid/progress.db\n"), "");
         },
         1, "s.txt:2: refused to write over", [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/heistgrid/progress.db").substr(0, 15), "SQLite format 3"); }},
        {"picker: screenshot over a game's log", [](const fs::path& d) { return OtherGame(Script(d, "wait 0.1\nscreenshot combtrail/progress.db-wal\n"), ""); },
         1, "the game keeps its data in progress.db-wal"},
        {"picker: dump over a game's shared memory", [](const fs::path& d) { return OtherGame(Script(d, "wait 0.1\ndump tileshift/progress.db-shm\n"), ""); },
         1, "the game keeps its data in progress.db-shm"},
        {"picker: dump over a game's journal", [](const fs::path& d) { return OtherGame(Script(d, "wait 0.1\ndump heistgrid/progress.db-journal\n"), ""); },
         1, "the game keeps its data in progress.db-journal"},
        {"picker: dump over a game's analytics log", [](const fs::path& d) { return OtherGame(Script(d, "wait 0.1\ndump combtrail/analytics.jsonl\n"), ""); },
         1, "the game keeps its data in analytics.jsonl",
         [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "data/combtrail/analytics.jsonl")); }},
        {"picker: screenshot in place of a game's folder", [](const fs::path& d) { return OtherGame(Script(d, "wait 0.1\nscreenshot tileshift\n"), ""); },
         1, "s.txt:2: refused to write over", [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "data/tileshift")); }},
        {"a game: dump in place of another game's folder", [](const fs::path& d) { return Script(d, "wait 0.1\ndump combtrail\n"); },
         1, "it is the folder a game keeps its data in", [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "data/combtrail")); }},
        {"a game: dump over another game's store", [](const fs::path& d) { return Script(d, "wait 0.1\ndump tileshift/progress.db\n"); },
         1, "refused to write over", [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "data/tileshift/progress.db")); }},
        {"a folder at the root", [](const fs::path& d) { return Script(d, "dump /puzzles-test-no-such-folder/scene.json\n"); }, 1,
         "no folder is made at the root of the file system",
         [](const fs::path&) { EXPECT_FALSE(fs::exists("/puzzles-test-no-such-folder")); }},
        {"dump and screenshot make their folders alike",
         [](const fs::path& d) { return Script(d, "wait 0.1\ndump a/scene.json\nscreenshot b/shot.png\n"); }, 0, "",
         [](const fs::path& d) {
             EXPECT_GT(fs::file_size(d / "data/a/scene.json"), 0u);
             EXPECT_GT(fs::file_size(d / "data/b/shot.png"), 0u);
         }},
        {"a number out of range", [](const fs::path& d) { return Script(d, "wait 1e999\n"); }, 1, "s.txt:1: \"1e999\" is out of range"},
        {"a wait longer than a day", [](const fs::path& d) { return Script(d, "wait 0.1\nwait 1e300\n"); }, 1,
         "s.txt:2: \"1e300\" is out of range (at most 86400 seconds)"},
        {"a swipe longer than a day", [](const fs::path& d) { return Script(d, "swipe 100 100 200 200 1e300\n"); }, 1,
         "s.txt:1: \"1e300\" is out of range (at most 86400 seconds)"},
        {"a swipe to no screen", [](const fs::path& d) { return Script(d, "wait 0.1\nswipe 100 100 1e300 200 0.2\n"); }, 1,
         "s.txt:2: \"1e300\" is out of range (a coordinate is at most 10000)"},
        {"a control character", [](const fs::path& d) { return Script(d, "wa\x01it 1\n"); }, 1, "unknown command \"wa\\x01it\""},
        {"a byte-order mark", [](const fs::path& d) { return Script(d, "\xEF\xBB\xBFwait 0.1\nexpect-shown Canvas/PlayBtn\n"); }, 0, ""},
        {"an empty data folder", [](const fs::path&) { return App("--data-dir '' --frames 2"); }, 64, "--data-dir needs a directory"},
        {"frames not plain", [](const fs::path& d) { return App("--data-dir " + Quote(d.string()) + " --frames 1e3"); }, 64,
         "--frames needs a plain number"},
        {"frames out of range", [](const fs::path& d) { return App("--data-dir " + Quote(d.string()) + " --frames 99999999999"); }, 64,
         "--frames 99999999999 is out of range"},
        {"no frames at all", [](const fs::path& d) { return App("--data-dir " + Quote(d.string()) + " --frames 0"); }, 64,
         "--frames 0 is out of range"},
        {"a size that is not two numbers", [](const fs::path& d) { return App("--data-dir " + Quote(d.string()) + " --size 1080"); }, 64,
         "--size needs WIDTHxHEIGHT"},
        {"a size of no pixels", [](const fs::path& d) { return App("--data-dir " + Quote(d.string()) + " --size 0x1920"); }, 64,
         "--size needs WIDTHxHEIGHT"},
        // A headless screen of another shape: the screenshot has its size.
        {"a tablet's size",
         [](const fs::path& d) { return Script(d, "wait 0.1\nscreenshot shot.png\n", "--size 768x1024"); }, 0, "",
         [](const fs::path& d) {
             std::ifstream png(d / "data" / "shot.png", std::ios::binary);
             unsigned char head[24] = {};
             png.read(reinterpret_cast<char*>(head), sizeof head);
             auto word = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
             EXPECT_EQ(word(16), 768);
             EXPECT_EQ(word(20), 1024);
         }},
    });
}

TEST(ExitStatus, StoreFaults) {
    // Each row's store is in `dir`/data; a refused file must be left byte for byte as it was.
    auto data = [](const fs::path& d) { return Quote((d / "data").string()); };
    auto unchanged = [](std::string* before) {
        return [before](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/heistgrid/progress.db"), *before) << "the refused file changed"; };
    };
    static std::string before;
    RunTable({
        {"not a database",
         [&](const fs::path& d) {
             WriteFile(d / "data/heistgrid/progress.db", "not a database\n");
             before = ReadFile(d / "data/heistgrid/progress.db");
             return App("--data-dir " + data(d) + " --frames 2");
         },
         2, "progress.db: is not a store database", unchanged(&before)},
        {"a database of another schema",
         [&](const fs::path& d) {
             fs::create_directories(d / "data/heistgrid");
             Shell("sqlite3 " + Quote((d / "data/heistgrid/progress.db").string()) + " 'CREATE TABLE entries(a, b, c); PRAGMA user_version=1;'");
             before = ReadFile(d / "data/heistgrid/progress.db");
             return App("--data-dir " + data(d) + " --frames 2");
         },
         2, "is an SQLite database of another kind", unchanged(&before)},
        {"a read-only store",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             fs::permissions(d / "data/heistgrid", fs::perms::all);
             fs::permissions(d / "data/heistgrid/progress.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             before = ReadFile(d / "data/heistgrid/progress.db");
             return AsPlainUser(d, "--data-dir " + data(d) + " --frames 2");
         },
         2, "progress.db: is read-only", unchanged(&before), NoPlainUser},
        {"a healthy store in a folder that cannot be written",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             fs::permissions(d / "data/heistgrid/progress.db", fs::perms::all);
             fs::permissions(d / "data", fs::perms::all);
             fs::permissions(d / "data/heistgrid", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
             before = ReadFile(d / "data/heistgrid/progress.db");
             return AsPlainUser(d, "--data-dir " + data(d) + " --frames 2");
         },
         2, "is not writable", unchanged(&before), NoPlainUser},
        {"a healthy store with no room to write",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             before = ReadFile(d / "data/heistgrid/progress.db");
             return NoRoom(0) + App("--data-dir " + data(d) + " --frames 2");
         },
         2, "progress.db: cannot be opened: there is no room to write", unchanged(&before)},
        {"settings that are not a store",
         [&](const fs::path& d) {
             WriteFile(d / "data/settings.db", "not a database\n");
             before = ReadFile(d / "data/settings.db");
             return App("--data-dir " + data(d) + " --frames 2");
         },
         2, "settings.db: is not a store database",
         [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "data/settings.db"), before) << "the refused settings file changed"; }},
        {"a new store with no room to write", [&](const fs::path& d) { return NoRoom(0) + App("--data-dir " + data(d) + " --frames 2"); },
         2, "there is no room to write",
         [](const fs::path& d) {
             EXPECT_FALSE(fs::exists(d / "data/heistgrid/progress.db")) << "an empty store file was left behind";
             EXPECT_FALSE(fs::exists(d / "data/heistgrid/progress.db-wal"));
         }},
        {"a shared-memory file that is a folder",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             fs::create_directories(d / "data/heistgrid/progress.db-shm");
             before = ReadFile(d / "data/heistgrid/progress.db");
             return App("--data-dir " + data(d) + " --frames 2");
         },
         2, "progress.db-shm is a folder where the store keeps its shared memory", unchanged(&before)},
        {"a store another program holds locked",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             const std::string db = Quote((d / "data/heistgrid/progress.db").string());
             // The other program keeps the write lock for longer than the store waits for it.
             return "true; (printf 'BEGIN IMMEDIATE;\\n.shell sleep 6\\nCOMMIT;\\n' | sqlite3 " + db + " >/dev/null 2>&1 &); sleep 1; " +
                    App("--data-dir " + data(d) + " --frames 2");
         },
         2, "progress.db: cannot be opened: another program holds it locked"},
        // Without its signal ignored by the program itself: a write past the limit must fail and be told.
        {"a win that cannot be saved under a file size limit",
         [&](const fs::path& d) {
             MakeStore(d / "data");
             return "bash -c 'ulimit -f 32; exec \"$0\" \"$@\"' " +
                    Script(d, "wait 0.2\ntap-object Canvas/PlayBtn\ntap-object Canvas/DifficultyPanel/Panel/EasyBtn\nwait 0.1\n"
                              "tap-object Canvas/Content/1\nwait 1.3\ntap-object Canvas/LoaderPanel/ContinueBtn\nwait 0.3\n"
                              "swipe-object Thief up\nwait 1.7\nexpect-shown Canvas/GameWinPopup\n"
                              "expect-text Canvas/GameWinPopup/Panel/YourScore 1 Steps\n");
         },
         1, "progress could not be saved: "},
    });
}

// Two copies of one game on one data directory would each save over the other's progress: the
// second is refused while the first runs (in a window, paced in real time, for a few seconds).
TEST(ExitStatus, ASecondCopyOfAGameIsRefused) {
    auto holding = [](const fs::path& d) {
        WriteFile(d / "hold.txt", "wait 5\nquit\n");
        const std::string lock = Quote((d / "data/combtrail/running.lock").string());
        return "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + std::string(PUZZLES_APP) + " --game combtrail --data-dir " +
               Quote((d / "data").string()) + " --script " + Quote((d / "hold.txt").string()) + " >/dev/null 2>&1 & " +
               // Until the first copy holds the lock (at most 10 s).
               "for i in $(seq 100); do [ -e " + lock + " ] && ! flock -n " + lock + " true && break; sleep 0.1; done; ";
    };
    // The exit status of the second copy, after the first has ended.
    auto second = [](const std::string& line) { return line + "; s=$?; wait; exit $s"; };
    RunTable({
        {"headless, the same game",
         [&](const fs::path& d) { return holding(d) + second(OtherGame(App("--data-dir " + Quote((d / "data").string()) + " --frames 2"), "--game combtrail")); },
         2, "Combtrail is already open in another window"},
        {"the picker's card says so and a tap starts nothing",
         [&](const fs::path& d) {
             return holding(d) + second(OtherGame(Script(d, "wait 0.1\nexpect-text Canvas/Games/combtrail/Progress Open in another window\n"
                                                            "expect-text Canvas/Games/heistgrid/Progress Stars earned: 0 of 276\n"
                                                            "tap-object Canvas/Games/combtrail\nwait 0.3\nexpect-shown Canvas/Games\n"),
                                                  ""));
         },
         0, ""},
        {"in a window, the window says so until the player leaves",
         [&](const fs::path& d) {
             WriteFile(d / "s.txt", "wait 0.2\nexpect-text FaultPanel/Shade/Panel/Message Combtrail is already open in another window\n"
                                    "dump refused.json\ntap-object FaultPanel/Shade/Panel/BackBtn\n");
             return holding(d) + second("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + std::string(PUZZLES_APP) + " --game combtrail --data-dir " +
                                        Quote((d / "data").string()) + " --script " + Quote((d / "s.txt").string()));
         },
         2, "Combtrail is already open in another window",
         [](const fs::path& d) { EXPECT_TRUE(fs::exists(d / "data/refused.json")) << "the window showed no message"; }},
        {"another game on the same data directory starts",
         [&](const fs::path& d) { return holding(d) + second(App("--data-dir " + Quote((d / "data").string()) + " --frames 2")); }, 0, ""},
    });
}

TEST(ExitStatus, ContentFaults) {
    // Plays level 1 from home on a content copy with one file broken.
    const std::string toLevel1 =
        "wait 0.2\ntap-object Canvas/PlayBtn\ntap-object Canvas/DifficultyPanel/Panel/EasyBtn\nwait 0.1\ntap-object Canvas/Content/1\nwait 0.2\n";
    auto with = [](const fs::path& d, const std::map<std::string, std::string>& broken, const std::string& script) {
        MirrorContent(d / "content", broken);
        return "PUZZLES_CONTENT_DIR=" + Quote((d / "content").string()) + " " + Script(d, script);
    };
    // The same with one file made a folder or a named pipe.
    auto odd = [&](const fs::path& d, const std::string& file, fs::file_type type, const std::string& script) {
        const std::string line = with(d, {}, script);
        Become(d / "content" / file, type);
        return line;
    };
    // In a window, where sounds reach the mixer; the script ends the run.
    auto inWindow = [](const fs::path& d, const std::map<std::string, std::string>& broken, const std::string& script) {
        MirrorContent(d / "content", broken);
        WriteFile(d / "s.txt", script + "quit\n");
        return "PUZZLES_CONTENT_DIR=" + Quote((d / "content").string()) + " " +
               InWindow("--data-dir " + Quote((d / "data").string()) + " --script " + Quote((d / "s.txt").string()));
    };
    auto oddInWindow = [&](const fs::path& d, const std::string& file, fs::file_type type, const std::string& script) {
        const std::string line = inWindow(d, {}, script);
        Become(d / "content" / file, type);
        return line;
    };
    // A shipped sound with its channel count set to 0 (a header the mixer divides by).
    auto noChannels = [](const std::string& clip) {
        std::string wav = ReadFile(fs::path(PUZZLES_SOURCE_CONTENT) / clip);
        wav[22] = wav[23] = '\0';
        return wav;
    };
    const std::string playLevel1 =
        toLevel1 + "wait 1.2\ntap-object Canvas/LoaderPanel/ContinueBtn\nswipe-object Thief up\nwait 1.6\nexpect-shown Canvas/GameWinPopup\n";
    std::string manyShapes = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">";
    for (int i = 0; i < 10001; ++i) manyShapes += "<rect width=\"9\" height=\"9\"/>";
    manyShapes += "</svg>";
    const std::string unplayable = toLevel1 + "expect-shown FaultPanel\nexpect-text FaultPanel/Shade/Panel/Message ";
    std::string deep = "{\"a\":";
    deep += std::string(200000, '[');
    RunTable({
        {"a level line with too few fields", [&](const fs::path& d) { return with(d, {{"heistgrid/levels.txt", "33+73\n"}}, unplayable + "This level could not be loaded.\n" +
                                 "tap-object FaultPanel/Shade/Panel/BackBtn\nwait 0.1\nexpect-shown Canvas/Content/1\n"); },
         1, "content/heistgrid/levels.txt: level 1: fewer than five"},
        {"a level off the board",
         [&](const fs::path& d) { return with(d, {{"heistgrid/levels.txt", "16+73+23,75,13+73,33+1\n"}}, unplayable + "This level could not be loaded.\n"); },
         1, "has no tile on the board"},
        {"a broken route: playable, without its hint",
         [&](const fs::path& d) { return with(d, {{"heistgrid/levels.txt", "33+73+23,75,13+7x3,33+1\n"}}, toLevel1 + "wait 1.2\ntap-object Canvas/LoaderPanel/ContinueBtn\nswipe-object Thief up\nwait 1.6\nexpect-shown Canvas/GameWinPopup\n"); },
         1, "content/heistgrid/levels.txt: level 1: field 4 (solution): \"7x3,33\" is not a route"},
        {"a broken board", [&](const fs::path& d) { return with(d, {{"heistgrid/board.txt", "#x#\n"}}, unplayable + "The board could not be loaded.\n"); },
         1, "content/heistgrid/board.txt:"},
        {"a broken tutorial hand", [&](const fs::path& d) { return with(d, {{"heistgrid/tutorial_hand.txt", "1 7 3 sideways\n"}}, toLevel1 + "wait 1.2\ntap-object Canvas/LoaderPanel/ContinueBtn\nswipe-object Thief up\nwait 1.6\nexpect-shown Canvas/GameWinPopup\n"); },
         1, "content/heistgrid/tutorial_hand.txt:"},
        {"a broken picture", [&](const fs::path& d) { return with(d, {{"sprites/heistgrid/tile.svg", "<svg"}}, toLevel1 + "wait 1.2\nscreenshot x.png\n"); }, 1,
         "content/sprites/heistgrid/tile.svg: "},
        {"settings nested too deep", [&](const fs::path& d) { return with(d, {{"config/settings.json", deep}}, "wait 0.1\n"); }, 1,
         "content/config/settings.json:1: nested more than 64 levels deep"},
        {"an input description nested too deep", [&](const fs::path& d) { return with(d, {{"input/InputMaster.inputactions", "\n" + deep}}, "wait 0.1\n"); },
         1, "InputMaster.inputactions:2: nested more than 64 levels deep"},
        {"an input description without its map", [&](const fs::path& d) { return with(d, {{"input/InputMaster.inputactions", "{\"name\": \"InputMaster\", \"maps\": []}"}}, "wait 0.1\n"); },
         1, "content/input/InputMaster.inputactions: input description \"InputMaster\": no action map \"Touch\""},
        // Each game checks only what it reads: the picker and Combtrail start; Heistgrid, opened from
        // the picker, does not.
        {"a broken input description and a game that does not read it",
         [&](const fs::path& d) {
             return OtherGame(with(d, {{"input/InputMaster.inputactions", "\n" + deep}}, "wait 0.1\nexpect-shown Canvas/WelcomePanel\n"), "--game combtrail");
         },
         0, ""},
        {"a broken input description and the picker that opens its game",
         [&](const fs::path& d) {
             return OtherGame(with(d, {{"input/InputMaster.inputactions", "\n" + deep}}, "wait 0.1\ntap-object Canvas/Games/heistgrid\nwait 0.1\n"), "");
         },
         1, "InputMaster.inputactions:2: nested more than 64 levels deep"},
        {"byte-order marks in the texts are no fault",
         [&](const fs::path& d) {
             std::map<std::string, std::string> marked;
             for (const char* f : {"heistgrid/board.txt", "heistgrid/levels.txt", "heistgrid/tutorial_hand.txt", "config/settings.json"})
                 marked[f] = "\xEF\xBB\xBF" + ReadFile(fs::path(PUZZLES_SOURCE_CONTENT) / f);
             return with(d, marked, toLevel1 + "wait 1.2\ntap-object Canvas/LoaderPanel/ContinueBtn\nwait 0.3\nexpect-shown Demo/Hand\nswipe-object Thief up\nwait 1.6\nexpect-shown Canvas/GameWinPopup\n");
         },
         0, ""},
        {"a sprite that is a folder",
         [&](const fs::path& d) { return odd(d, "sprites/heistgrid/thief.svg", fs::file_type::directory, toLevel1 + "wait 1.2\nscreenshot x.png\n"); },
         1, "content/sprites/heistgrid/thief.svg: cannot be read: it is a folder, not a file"},
        {"a sprite that is a named pipe",
         [&](const fs::path& d) { return odd(d, "sprites/heistgrid/thief.svg", fs::file_type::fifo, toLevel1 + "wait 1.2\nscreenshot x.png\n"); },
         1, "content/sprites/heistgrid/thief.svg: cannot be read: it is a named pipe, not a file"},
        {"the picker's backdrop a folder",
         [&](const fs::path& d) {
             MirrorContent(d / "content", {});
             Become(d / "content/sprites/ui/background_picker.svg", fs::file_type::directory);
             return "PUZZLES_CONTENT_DIR=" + Quote((d / "content").string()) + " " + PUZZLES_APP + " --headless --frames 5 --data-dir " +
                    Quote((d / "data").string());
         },
         1, "content/sprites/ui/background_picker.svg: cannot be read: it is a folder, not a file"},
        {"a font that is a named pipe",
         [&](const fs::path& d) { return odd(d, "fonts/DejaVuSans-Bold.ttf", fs::file_type::fifo, "wait 0.2\nexpect-shown Canvas/PlayBtn\n"); }, 1,
         "content/fonts/DejaVuSans-Bold.ttf: cannot be loaded as a font: it is a named pipe, not a file"},
        {"a level text that is a folder",
         [&](const fs::path& d) { return odd(d, "heistgrid/levels.txt", fs::file_type::directory, unplayable + "This level could not be loaded.\n"); },
         1, "content/heistgrid/levels.txt: cannot be read: it is a folder, not a file"},
        {"a level text that is a named pipe",
         [&](const fs::path& d) { return odd(d, "heistgrid/levels.txt", fs::file_type::fifo, unplayable + "This level could not be loaded.\n"); },
         1, "content/heistgrid/levels.txt: cannot be read: it is a named pipe, not a file"},
        {"an input description that is a named pipe",
         [&](const fs::path& d) { return odd(d, "input/InputMaster.inputactions", fs::file_type::fifo, "wait 0.1\n"); }, 1,
         "InputMaster.inputactions: cannot be read: it is a named pipe, not a file"},
        {"a picture of more elements than a picture may have: the level plays without it",
         [&](const fs::path& d) { return with(d, {{"sprites/heistgrid/tile.svg", manyShapes}}, playLevel1); }, 1,
         "content/sprites/heistgrid/tile.svg: has more than 10000 elements"},
        {"a picture larger than a picture may be",
         [&](const fs::path& d) {
             return with(d, {{"sprites/heistgrid/coin.svg", "<svg>" + std::string(2 << 20, ' ') + "</svg>"}}, toLevel1 + "wait 1.2\n");
         },
         1, "content/sprites/heistgrid/coin.svg: cannot be read: it holds more than 2097152 bytes"},
        {"music with 0 channels", [&](const fs::path& d) { return inWindow(d, {{"audio/music_loop.wav", noChannels("audio/music_loop.wav")}}, "wait 0.5\n"); },
         1, "content/audio/music_loop.wav: cannot be loaded as music: it has 0 channels"},
        {"a clip with 0 channels",
         [&](const fs::path& d) { return inWindow(d, {{"audio/click.wav", noChannels("audio/click.wav")}}, "wait 0.3\ntap-object Canvas/PlayBtn\nwait 0.3\n"); },
         1, "content/audio/click.wav: cannot be loaded as a sound: it has 0 channels"},
        {"music that is a named pipe",
         [&](const fs::path& d) { return oddInWindow(d, "audio/music_loop.wav", fs::file_type::fifo, "wait 0.5\n"); }, 1,
         "content/audio/music_loop.wav: cannot be loaded as music: it is a named pipe, not a file"},
        {"a clip that is a folder",
         [&](const fs::path& d) {
             return oddInWindow(d, "audio/click.wav", fs::file_type::directory, "wait 0.3\ntap-object Canvas/PlayBtn\nwait 0.3\n");
         },
         1, "content/audio/click.wav: cannot be loaded as a sound: it is a folder, not a file"},
        {"no content folder", [](const fs::path& d) { return "PUZZLES_CONTENT_DIR=" + Quote((d / "none").string()) + " " + Script(d, "wait 0.1\n"); }, 1,
         "there is no content folder at"},
    });
}

// The switches turned off in the picker hold in the next run of a game: SDL's disk audio driver
// writes all the sound the window plays into a file, which is only zeros when nothing was heard.
TEST(SoundSettings, SwitchedOffInThePickerTheNextRunIsSilent) {
    const std::string toLevel1AndWin =
        "wait 0.2\ntap-object Canvas/PlayBtn\ntap-object Canvas/DifficultyPanel/Panel/EasyBtn\nwait 0.1\n"
        "tap-object Canvas/Content/1\nwait 1.3\ntap-object Canvas/LoaderPanel/ContinueBtn\nwait 0.3\n"
        "swipe-object Thief up\nwait 2\nexpect-shown Canvas/GameWinPopup\nquit\n";
    struct Case {
        const char* name;
        std::vector<const char*> offInPicker;  // switches pressed in the picker's settings
        std::string game;                      // what the next run plays, in a window
        bool heard;
    };
    const Case cases[] = {
        {"music on, the home screen", {}, "wait 1.2\nquit\n", true},
        {"music off, the home screen", {"MusicSwitch"}, "wait 1.2\nquit\n", false},
        {"music off, a win: its sounds", {"MusicSwitch"}, toLevel1AndWin, true},
        {"music and sound off, a win", {"MusicSwitch", "SoundSwitch"}, toLevel1AndWin, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const std::string data = Quote((d.Path() / "data").string());
        std::string picker = "tap-object Canvas/SettingsBtn\n";
        for (const char* sw : c.offInPicker)
            picker += std::string("tap-object Canvas/SettingsPopup/Panel/") + sw + "\nexpect-text Canvas/SettingsPopup/Panel/" + sw + "/Text " +
                      (std::string(sw) == "MusicSwitch" ? "MUSIC: OFF" : "SOUND: OFF") + "\n";
        WriteFile(d.Path() / "picker.txt", picker);
        const ::Run setUp = Shell(std::string(PUZZLES_APP) + " --headless --data-dir " + data + " --script " + Quote((d.Path() / "picker.txt").string()));
        ASSERT_EQ(setUp.status, 0) << setUp.output;

        WriteFile(d.Path() / "game.txt", c.game);
        const fs::path heard = d.Path() / "heard.raw";
        const ::Run run = Shell("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quote(heard.string()) + " " +
                              InWindow("--data-dir " + data + " --script " + Quote((d.Path() / "game.txt").string())));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string sound = ReadFile(heard);
        ASSERT_GT(sound.size(), 44100u) << "the disk driver wrote less than a quarter of a second";
        const bool anything = sound.find_first_not_of('\0') != std::string::npos;
        EXPECT_EQ(anything, c.heard) << (c.heard ? "nothing was heard" : "something was heard");
    }
}
