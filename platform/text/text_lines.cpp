/*
 * Cuts a text into lines as views into the caller's buffer, so the results are valid only while
 * that buffer lives. Split and Line cut by the same rule; Count differs from them only over an
 * empty last piece.
 */
#include "platform/text/text_lines.h"

namespace engine {
namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<std::string_view> TextLines::Split(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(WithoutCarriageReturn(text.substr(start)));
            return lines;
        }
        lines.push_back(WithoutCarriageReturn(text.substr(start, end - start)));
        start = end + 1;
    }
}

int TextLines::Count(std::string_view text) {
    if (text.empty()) return 0;
    int count = 1;
    for (char c : text) {
        if (c == '\n') ++count;
    }
    // "a\nb\n" reaches 3 in the loop and ends as 2, while Split gives three pieces for it.
    if (text.back() == '\n') --count;
    return count;
}

std::optional<std::string_view> TextLines::Line(std::string_view text, int number) {
    if (number < 1) return std::nullopt;
    std::size_t start = 0;
    for (int piece = 1; piece < number; ++piece) {
        // Each pass steps over one line feed; running out of them early means there is no such
        // piece. After a final line feed `start` equals the size, which substr accepts as an empty
        // view.
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    const std::size_t end = text.find('\n', start);
    return WithoutCarriageReturn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string_view TextLines::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    return text;
}

}  // namespace engine
