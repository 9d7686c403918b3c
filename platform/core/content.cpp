/*
 * Finds the content folder and reads texts from it, turning a failed read into a message that
 * names the file and the cause. The search runs once and its result is kept, but the test override
 * is looked at first on every call, so it works even after a search.
 */
#include "platform/core/content.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/core/regular_file.h"

namespace engine {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Find() {
    // Taken without checking that the folder exists; an empty value counts as unset.
    if (const char* env = std::getenv("PUZZLES_CONTENT_DIR"); env && *env) return env;
    auto exeDir = ExecutableDir();
    // Next to the program (a build tree), or where it is installed (bin/../share/puzzles/content).
    for (auto candidate : {exeDir / "content", exeDir.parent_path() / "content",
#ifdef PUZZLES_INSTALLED_CONTENT
                           (exeDir / PUZZLES_INSTALLED_CONTENT).lexically_normal(),
#endif
                          }) {
        std::error_code ec;
        // Requiring an "input" folder inside passes over unrelated folders named "content". With
        // the program's own path unknown, the candidates would be relative to the working
        // directory, so they are skipped.
        if (!exeDir.empty() && std::filesystem::is_directory(candidate / "input", ec)) return candidate;
    }
#ifdef PUZZLES_SOURCE_CONTENT_DIR
    return PUZZLES_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}
}  // namespace

std::filesystem::path Content::Dir() {
    if (!Override().empty()) return Override();
    static const std::filesystem::path found = Find();
    return found;
}

// An empty path brings back the searched folder.
void Content::SetDirForTests(const std::filesystem::path& dir) { Override() = dir; }

std::optional<std::string> Content::ReadText(const std::string& relative, std::string& error) {
    auto path = Path(relative);
    std::string reason;
    auto text = RegularFile::Read(path, kMaxTextBytes, reason);
    if (!text) {
        std::error_code ec;
        // Checked only after a failed read, to tell a missing folder from one bad file.
        if (!std::filesystem::is_directory(Dir(), ec))
            error = "content/" + relative + ": cannot be read: there is no content folder at " + Dir().string();
        else
            error = "content/" + relative + ": cannot be read: " + reason + " (" + path.string() + ")";
        return std::nullopt;
    }
    // Editors that write a byte-order mark make no other difference to a text: the readers never see it.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return text;
}

}  // namespace engine
