#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace Heistgrid {

// Content text shown in an error message: quoted, control and non-ASCII bytes escaped, and cut short,
// so a broken file can never flood or garble the log.
inline std::string QuotedText(std::string_view text, std::size_t maxShown = 24) {
    std::string out = "\"";
    const std::size_t shown = text.size() < maxShown ? text.size() : maxShown;
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    out += '"';
    return out;
}

inline std::string PositionText(int row, int col) {
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

}  // namespace Heistgrid
