#pragma once
#include <string_view>
#include <vector>

namespace Heistgrid {

// The lines of a content text: the pieces between line feeds, each without a '\r' before its line
// feed. Line N of the file is element N - 1 (a final line feed leaves an empty last piece).
class TextLines {
public:
    static std::vector<std::string_view> Split(std::string_view text) {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
};

}  // namespace Heistgrid
