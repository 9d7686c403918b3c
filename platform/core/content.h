#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Finds the game's content folder: $PUZZLES_CONTENT_DIR, else "content" next to or one level above
// the executable, else the source tree's copy this build was made from.
class Content {
public:
    static std::filesystem::path Dir();
    static std::filesystem::path Path(const std::string& relative) { return Dir() / relative; }
    // Reads a whole text file of the content folder, without a leading byte-order mark; nullopt (and
    // `error` set) when it cannot: missing, not a regular file, or longer than kMaxTextBytes.
    static std::optional<std::string> ReadText(const std::string& relative, std::string& error);
    // Far more than any level text or description holds; a file beyond it is a fault, not a text.
    static constexpr std::size_t kMaxTextBytes = 16 << 20;
    static void SetDirForTests(const std::filesystem::path& dir);
};

}  // namespace engine
