#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Cutting a line of text into its pieces.
class TextPieces {
public:
    // Space, tab, line feed, carriage return, vertical tab and form feed.
    static bool IsSpace(char c);
    // The text without white space at either end.
    static std::string_view Trim(std::string_view text);
    // The pieces between the occurrences of `separator`, empty ones kept: one more piece than there
    // are separators. An empty separator leaves the text whole.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
    // The runs of characters between white space.
    static std::vector<std::string_view> Words(std::string_view text);
    // Every occurrence of `from` replaced by `to`, left to right without overlaps.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
};

}  // namespace engine
