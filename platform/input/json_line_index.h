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

    // The line of the value at `pointer`, or of its nearest recorded parent; 1 when nothing matches.
    int LineOf(const std::string& pointer) const;
    // A pointer one step deeper, escaped the way JSON pointers are ("~0" for '~', "~1" for '/').
    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, std::size_t index);
    // The 1-based line holding byte `offset` of `text`.
    static int LineAtOffset(std::string_view text, std::size_t offset);

private:
    void Value(const std::string& pointer);
    std::string Key();
    void SkipSpace();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::unordered_map<std::string, int> lines_;
};

}  // namespace engine
