/*
 * Builds a printable ASCII copy of the input in one pass. The limit counts input bytes, so the
 * escaped result can be longer than it.
 */
#include "platform/text/quoted_text.h"

namespace engine {

std::string QuotedText::Of(std::string_view text, std::size_t maxShown) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::size_t shown = text.size() < maxShown ? text.size() : maxShown;
    std::string out = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so a byte such as 0xE9 compares as 233 and gives the digits e and 9; a
        // negative char would index outside kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    out += '"';
    return out;
}

}  // namespace engine
