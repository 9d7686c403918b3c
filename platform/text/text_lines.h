#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The lines of a text. A line ends at a line feed; a carriage return just before it (a file written
// with CR LF) is not part of the line, nor is one at the very end of the text. A lone carriage return
// anywhere else stays in its line, where a message shows it escaped. Line N of a file is element
// N - 1 of Split; a final line feed leaves an empty last piece.
class TextLines {
public:
    static std::vector<std::string_view> Split(std::string_view text);
    // The number of lines, not counting the empty piece after a final line feed ("" has none).
    static int Count(std::string_view text);
    // Line `number` (from 1) as Split gives it; nullopt when the text has no such piece.
    static std::optional<std::string_view> Line(std::string_view text, int number);
    // The text without the UTF-8 byte-order mark that some editors put at its start.
    static std::string_view WithoutByteOrderMark(std::string_view text);
};

}  // namespace engine
