#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The line on which each value of a JSON text starts, keyed by its JSON pointer ("/maps/0/name"),
// so errors found after parsing can still name the line. Build it from text that already parsed.
class JsonLineIndex {
public:
    explicit JsonLineIndex(std::string_view text);

    // Limits of the JSON texts this program reads (settings, input descriptions): a few kilobytes and a
    // handful of levels of nesting in practice, so these leave plenty of room.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;
    // Checks a text against the limits before it is parsed. Returns the problem as "FILE:LINE: ...",
    // or an empty text when it is within them.
    static std::string CheckLimits(std::string_view text, const std::string& fileName);

    // The line of the value at `pointer`, or of its nearest recorded parent; 1 when nothing matches.
    int LineOf(const std::string& pointer) const;
    // A pointer one step deeper, escaped the way JSON pointers are ("~0" for '~', "~1" for '/').
    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, std::size_t index);
    // The line of a number the parser refused as too large ("number overflow parsing '1e999'"):
    // its message names the number but not where it stands. 1 when it cannot be found.
    static int LineOfOverflow(std::string_view text, std::string_view parserMessage);
    // The 1-based line holding byte `offset` of `text`.
    static int LineAtOffset(std::string_view text, std::size_t offset);

private:
    void Value(const std::string& pointer, int depth);
    std::string Key();
    void SkipSpace();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::unordered_map<std::string, int> lines_;
};

}  // namespace engine
