/*
 * Cuts one line of the levels text into five fields and turns them into board positions and a step
 * count. Parse runs the Read* steps in field order; each one either yields its value or fills in
 * an error that starts with the level number, and then Parse stops. The Read* steps lean on the
 * plain functions for cutting and digit conversion and add the tile check against the board. The
 * field views point into the caller's text, while a finished Level holds only its own numbers.
 */
#include "heistgrid/rules/level_reader.h"

#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_number.h"
#include "platform/text/text_pieces.h"

namespace Heistgrid {
namespace {
using engine::QuotedText;
using engine::TextNumber;

std::string Prefix(int levelNo) { return "level " + std::to_string(levelNo) + ": "; }

// Why a location text is not a location, or nothing when it is one.
std::optional<std::string> LocationFault(std::string_view text, const char* what) {
    // The length test must come first, because the next test reads text[0] and text[1].
    if (text.size() < 2) return std::string(what) + " " + QuotedText::Of(text) + " is too short";
    if (!TextNumber::IsDigit(text[0]) || !TextNumber::IsDigit(text[1])) {
        return std::string(what) + " " + QuotedText::Of(text) + " has a non-digit in its first two characters";
    }
    return std::nullopt;
}

// Why a route point is not a run of at least two digits, or nothing when it is one. Stricter than
// LocationFault, which looks at two characters: "35x" passes there and fails here. The digit scan
// precedes the length test, so "x" is reported as not a run of digits, not as too short.
std::optional<std::string> PointFault(std::string_view text) {
    if (text.empty()) return std::string("an empty point");
    for (char c : text) {
        if (!TextNumber::IsDigit(c)) return "point " + QuotedText::Of(text) + " is not a run of digits";
    }
    if (text.size() < 2) return "point " + QuotedText::Of(text) + " is too short";
    return std::nullopt;
}

}  // namespace

std::string LevelReader::FieldName(int field) {
    switch (field) {
        case kCoin: return "field 1 (coin)";
        case kThief: return "field 2 (thief)";
        case kCops: return "field 3 (cops)";
        case kSolution: return "field 4 (solution)";
        case kTarget: return "field 5 (target)";
        default: return "field " + std::to_string(field + 1);
    }
}

// Cuts at the first four '+' signs; the fifth field ends at a further '+' or at the end of the
// line, so "a+b+c+d+e+f" gives e and drops f. On false, the leading entries of `out` may already
// be overwritten.
bool LevelReader::Fields(std::string_view line, std::array<std::string_view, kFieldCount>& out) {
    std::size_t start = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        const std::size_t end = line.find('+', start);
        if (end == std::string_view::npos) {
            if (i != kFieldCount - 1) return false;
            out[static_cast<std::size_t>(i)] = line.substr(start);
        } else {
            out[static_cast<std::size_t>(i)] = line.substr(start, end - start);
            start = end + 1;
        }
    }
    return true;
}

// A digit 0 passes here: "07" gives row 0, column 7, and it is the Read* callers that go on to ask
// the board for a tile.
std::optional<BoardPosition> LevelReader::Location(std::string_view text) {
    if (text.size() < 2 || !TextNumber::IsDigit(text[0]) || !TextNumber::IsDigit(text[1])) return std::nullopt;
    return BoardPosition{text[0] - '0', text[1] - '0'};
}

std::vector<std::string_view> LevelReader::SplitCops(std::string_view field) { return engine::TextPieces::Split(field, ","); }

std::optional<int> LevelReader::Target(std::string_view field) { return TextNumber::Digits(field); }

std::optional<std::vector<BoardPosition>> LevelReader::SolutionPoints(std::string_view field) {
    std::vector<BoardPosition> points;
    for (std::string_view piece : engine::TextPieces::Split(field, ",")) {
        if (PointFault(piece)) return std::nullopt;
        points.push_back({piece[0] - '0', piece[1] - '0'});
    }
    if (points.size() < 2) return std::nullopt;
    return points;
}

bool LevelReader::ReadFields(std::string_view text, int levelNo, std::array<std::string_view, kFieldCount>& out,
                             std::string& error) {
    const std::optional<std::string_view> line = engine::TextLines::Line(text, levelNo);
    if (!line) {
        error = Prefix(levelNo) + "there is no such line";
        return false;
    }
    if (!Fields(*line, out)) {
        // Starts at one since n separators part n + 1 fields: "a+b+c" has two '+' and is reported
        // as three.
        std::size_t count = 1;
        for (char c : *line) {
            if (c == '+') ++count;
        }
        error = Prefix(levelNo) + "fewer than five '+'-separated fields (found " + std::to_string(count) + ")";
        return false;
    }
    return true;
}

std::optional<BoardPosition> LevelReader::ReadLocation(std::string_view text, int levelNo, int field,
                                                       const BoardShape& board, std::string& error) {
    if (std::optional<std::string> fault = LocationFault(text, "location")) {
        error = Prefix(levelNo) + FieldName(field) + ": " + *fault;
        return std::nullopt;
    }
    // LocationFault has just refused the same texts for which Location answers nullopt, so there
    // is a value to dereference. The two tests must change together.
    const BoardPosition p = *Location(text);
    if (!board.HasTile(p)) {
        error = Prefix(levelNo) + FieldName(field) + ": location " + QuotedText::Of(text.substr(0, 2)) + " " +
                PositionText(p[0], p[1]) + " has no tile";
        return std::nullopt;
    }
    return p;
}

std::optional<std::vector<BoardPosition>> LevelReader::ReadCops(std::string_view field, int levelNo,
                                                                const BoardShape& board, std::string& error) {
    // Needed before the split, which would turn an empty field into one empty piece and so report
    // a location that is too short instead of a missing cop.
    if (field.empty()) {
        error = Prefix(levelNo) + FieldName(kCops) + ": no cop (the field is empty)";
        return std::nullopt;
    }
    std::vector<BoardPosition> cops;
    for (std::string_view piece : SplitCops(field)) {
        // The first bad cop ends the reading, and its error is the one ReadLocation wrote. Two
        // cops on one tile are accepted here.
        const std::optional<BoardPosition> p = ReadLocation(piece, levelNo, kCops, board, error);
        if (!p) return std::nullopt;
        cops.push_back(*p);
    }
    return cops;
}

std::optional<std::vector<BoardPosition>> LevelReader::ReadSolution(std::string_view field, int levelNo,
                                                                    const BoardShape& board, std::string& error) {
    std::vector<BoardPosition> points;
    for (std::string_view piece : engine::TextPieces::Split(field, ",")) {
        if (std::optional<std::string> fault = PointFault(piece)) {
            error = Prefix(levelNo) + FieldName(kSolution) + ": " + *fault;
            return std::nullopt;
        }
        const BoardPosition p{piece[0] - '0', piece[1] - '0'};
        if (!board.HasTile(p)) {
            error = Prefix(levelNo) + FieldName(kSolution) + ": point " + QuotedText::Of(piece) + " " +
                    PositionText(p[0], p[1]) + " has no tile";
            return std::nullopt;
        }
        points.push_back(p);
    }
    // A lone "35" gets through the loop, but a route needs both a start and an end.
    if (points.size() < 2) {
        error = Prefix(levelNo) + FieldName(kSolution) + ": fewer than two points";
        return std::nullopt;
    }
    return points;
}

std::optional<int> LevelReader::ReadTarget(std::string_view field, int levelNo, std::string& error) {
    const std::optional<int> target = Target(field);
    if (!target) {
        // Text that is no number and a number that overflows share this message, since Target
        // answers nullopt to both.
        error = Prefix(levelNo) + FieldName(kTarget) + ": " + QuotedText::Of(field) + " is not a step count";
        return std::nullopt;
    }
    return target;
}

std::optional<LevelReader::Level> LevelReader::Parse(std::string_view text, int levelNo, const BoardShape& board,
                                                     std::string& error) {
    std::array<std::string_view, kFieldCount> fields;
    if (!ReadFields(text, levelNo, fields, error)) return std::nullopt;
    Level level;
    // Fields are read in line order, so when several are bad the error names the leftmost one.
    const std::optional<BoardPosition> coin = ReadLocation(fields[kCoin], levelNo, kCoin, board, error);
    if (!coin) return std::nullopt;
    level.coin = *coin;
    const std::optional<BoardPosition> thief = ReadLocation(fields[kThief], levelNo, kThief, board, error);
    if (!thief) return std::nullopt;
    level.thief = *thief;
    std::optional<std::vector<BoardPosition>> cops = ReadCops(fields[kCops], levelNo, board, error);
    if (!cops) return std::nullopt;
    level.cops = std::move(*cops);
    std::optional<std::vector<BoardPosition>> solution = ReadSolution(fields[kSolution], levelNo, board, error);
    if (!solution) return std::nullopt;
    level.solution = std::move(*solution);
    const std::optional<int> target = ReadTarget(fields[kTarget], levelNo, error);
    if (!target) return std::nullopt;
    level.target = *target;
    return level;
}

}  // namespace Heistgrid
