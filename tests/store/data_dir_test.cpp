/*
 * Checks which data directory is chosen when the command line, two environment variables and the
 * home directory compete. Each case sets the environment through a guard that undoes it, resolves
 * the directory, then compares the path and checks that the directory exists. The expected paths
 * all lie in a temporary directory.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "store/temp_dir.h"

namespace {

using engine::DataDir;

// Sets environment variables for one test and puts the previous values back afterwards.
class EnvOverride {
public:
    ~EnvOverride() {
        // An empty entry means the variable did not exist before, so it is removed, not set to an
        // empty text.
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set of a name saves the old value; a later one would save the test's own.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDirTest, ResolutionOrder) {
    TempDir tmp;
    const std::string root = tmp.Path().string();
    const std::string cli = root + "/cli", env = root + "/env", xdg = root + "/xdg", home = root + "/home";
    struct Case {
        const char* name;
        std::optional<std::string> commandLine, dataDir, xdgHome;
        std::string expected;
    };
    // The first two sources are used as given, while the others get a suffix: with an empty
    // PUZZLES_DATA_DIR the result is xdg + "/puzzles".
    const Case cases[] = {
        {"command line wins", cli, env, xdg, cli},
        {"environment next", std::nullopt, env, xdg, env},
        {"empty environment ignored", std::nullopt, "", xdg, xdg + "/puzzles"},
        {"xdg data home", std::nullopt, std::nullopt, xdg, xdg + "/puzzles"},
        {"relative xdg ignored", std::nullopt, std::nullopt, "relative/xdg", home + "/.local/share/puzzles"},
        {"empty xdg ignored", std::nullopt, std::nullopt, "", home + "/.local/share/puzzles"},
        {"home last", std::nullopt, std::nullopt, std::nullopt, home + "/.local/share/puzzles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride env;
        env.Set("PUZZLES_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdgHome);
        // HOME points into the temporary directory too, so the fallback cases create nothing in
        // the real home.
        env.Set("HOME", home);
        auto dir = DataDir::Resolve(c.commandLine);
        EXPECT_EQ(dir, std::filesystem::path(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << "the directory is created";
    }
    EXPECT_FALSE(std::filesystem::exists("relative/xdg")) << "a relative XDG_DATA_HOME must not be used at all";
    EXPECT_STREQ(DataDir::kStoreFileName, "progress.db");
}

}  // namespace
