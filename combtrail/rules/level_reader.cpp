/*
 * Turns one numbered line of a level text into tile tokens, a start index and a list of
 * directions, or into an error that names the level. Read drives the work: Split finds the line,
 * Replace and Split cut it into fields, and Number, Trim and Quoted handle single values and
 * messages. Split and Trim return views into their argument, so the string being cut has to
 * outlive the pieces.
 */
#include "combtrail/rules/level_reader.h"

#include <charconv>
#include <cstdio>

#include "combtrail/rules/direction_names.h"

namespace Combtrail {

std::vector<std::string_view> LevelReader::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    // An empty separator would be found at `from` again and again without moving it on, so the
    // loop below would never end.
    if (separator.empty()) {
        out.push_back(text);
        return out;
    }
    std::size_t from = 0;
    while (true) {
        // Starting after the last separator keeps empty pieces: "a,,b" at "," gives "a", "" and
        // "b", and an empty text gives one empty piece.
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

std::string LevelReader::Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Near the end substr returns fewer characters, so a partial match compares unequal. An
        // empty `from` is ruled out because it would match without advancing `i`.
        if (!from.empty() && text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string_view LevelReader::Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> LevelReader::Number(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to reach the end of the text, so "12x" gives nullopt and not 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LevelReader::Quoted(std::string_view text) {
    constexpr std::size_t kShown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Unsigned, so that bytes from 0x80 up are escaped as two hex digits and not compared as
        // negative numbers.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts source bytes, not output: 30 bytes show as 24 and the dots, even if escapes
    // make the result longer.
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

int LevelReader::LineCount(std::string_view text) {
    auto lines = Split(text, "\n");
    int n = static_cast<int>(lines.size());
    // Split returns at least one piece, so back() is valid even for an empty text, which counts as
    // 0 lines; "a\nb\n" has three pieces and counts as 2.
    if (!lines.back().size()) --n;
    return n;
}

LevelReader::Result LevelReader::Read(std::string_view text, int levelNo, int rows, int cols) {
    Result r;
    const int size = rows > 0 && cols > 0 ? rows * cols : 0;
    r.level.tokens.assign(static_cast<std::size_t>(size), Token::Unset);
    const std::string where = "level " + std::to_string(levelNo) + ": ";
    auto fail = [&](const std::string& problem) {
        r.error = where + problem;
        return r;
    };

    const auto lines = Split(text, "\n");
    if (levelNo < 1 || levelNo > static_cast<int>(lines.size()))
        return fail("there is no such line (the file has " + std::to_string(LineCount(text)) + " lines)");
    // Kept in a named string because `fields` holds views into it until the method returns.
    const std::string line = Replace(lines[static_cast<std::size_t>(levelNo - 1)], "#::#", "?");
    const auto fields = Split(line, "?");
    if (fields.size() < 3) return fail("has " + std::to_string(fields.size()) + " fields, needs 5 (separated by \"#::#\")");

    // Field 3: tokens over the whole grid in reading order.
    const std::string rowsText = Replace(fields[2], "#:#", "?");
    // Runs on across rows, so a short row is not padded: with 8 columns, 7 tokens in the first row
    // put the second row's first token at index 7.
    int index = 0;
    int rowNo = 0;
    for (std::string_view row : Split(rowsText, "?")) {
        ++rowNo;
        const auto tokens = Split(row, ",");
        for (std::string_view t : tokens) {
            if (index >= size)
                return fail("field 3 (grid): row " + std::to_string(rowNo) + " runs past the grid's " + std::to_string(size) +
                            " tiles (" + std::to_string(rows) + " rows of " + std::to_string(cols) + ")");
            Token token = Token::Other;
            if (t == "-") token = Token::NoBox;
            if (t == "0") token = Token::Open;
            if (t == "1") token = Token::Inactive;
            r.level.tokens[static_cast<std::size_t>(index++)] = token;
        }
    }

    if (fields.size() < 4) return fail("has 3 fields, needs 5: field 4 (start) is missing");
    // "box#:#12" splits into "box", ":" and "12", so the number is piece 2.
    const auto startPieces = Split(fields[3], "#");
    if (startPieces.size() < 3) return fail("field 4 (start): " + Quoted(fields[3]) + " has no number after \"#:#\"");
    const auto start = Number(startPieces[2]);
    if (!start) return fail("field 4 (start): " + Quoted(startPieces[2]) + " is not a number");
    if (*start < 1 || *start > size)
        return fail("field 4 (start): box " + std::to_string(*start) + " lies outside the grid (1 to " + std::to_string(size) + ")");
    // Box numbers count from 1 and grid indexes from 0, so box 12 is index 11.
    r.level.start = *start - 1;

    if (fields.size() < 5) return fail("has 4 fields, needs 5: field 5 (solution) is missing");
    const std::string solutionText = Replace(fields[4], "#:#", "%");
    const auto solutionPieces = Split(solutionText, "%");
    if (solutionPieces.size() < 2) return fail("field 5 (solution): " + Quoted(fields[4]) + " has no moves after \"#:#\"");
    int move = 0;
    for (std::string_view name : Split(solutionPieces[1], ",")) {
        ++move;
        auto d = DirectionNames::Parse(Trim(name));
        if (!d) return fail("field 5 (solution): move " + std::to_string(move) + " " + Quoted(name) + " is not a direction");
        r.level.solution.push_back(*d);
    }
    return r;
}

}  // namespace Combtrail
