/*
 * Trims, splits and replaces text. Trim, Split and Words return views into the caller's text,
 * which must outlive them; Replace builds a new string.
 */
#include "platform/text/text_pieces.h"

namespace engine {

bool TextPieces::IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TextPieces::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> TextPieces::Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at `from` again and again without moving on, and the loop
    // below would not end.
    if (separator.empty()) return {text};
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

std::vector<std::string_view> TextPieces::Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        // White space at the end of the text leaves i equal to start, and no empty word is added.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string TextPieces::Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t at = text.find(from, i);
        if (at == std::string_view::npos) {
            out += text.substr(i);
            return out;
        }
        out += text.substr(i, at - i);
        out += to;
        // The search goes on in the source after the match, so a `to` that contains `from` is not
        // replaced again. "aaa" with "aa" replaced by "b" gives "ba".
        i = at + from.size();
    }
}

}  // namespace engine
