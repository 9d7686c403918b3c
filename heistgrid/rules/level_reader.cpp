/*
 * Reads one level in steps: pick the line, cut it at '+', then turn each field into positions or a
 * number. The plain functions report failure by an empty result or false, while the Read functions
 * add a message starting with the level number and, for a fault inside a field, its name. Parse
 * chains the Read functions in field order and stops at the first failure, so the message
 * describes the earliest fault. Lines and fields are views into the caller's text, which must
 * outlive them; a finished Level holds its own values.
 */
#include "heistgrid/rules/level_reader.h"

#include <limits>

#include "heistgrid/rules/quoted_text.h"

namespace Heistgrid {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The '\r' matters for target fields: Line cuts at '\n' alone, so a text with "\r\n" endings
// leaves a '\r' after the last field.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Prefix(int levelNo) { return "level " + std::to_string(levelNo) + ": "; }

// Gives at least one piece, and keeps empty ones: "" gives one empty piece, and "12," gives "12"
// and "". Callers therefore notice a stray separator as an empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Why a location text is not a location, or nothing when it is one.
std::optional<std::string> LocationFault(std::string_view text, const char* what) {
    // The length test comes first because the next one reads both characters.
    if (text.size() < 2) return std::string(what) + " " + QuotedText(text) + " is too short";
    if (!IsDigit(text[0]) || !IsDigit(text[1])) {
        return std::string(what) + " " + QuotedText(text) + " has a non-digit in its first two characters";
    }
    return std::nullopt;
}

// No fault means that the text has at least two characters, all digits, so callers may read
// piece[0] and piece[1] directly. Digits are tested before length: "x" is reported as not a run of
// digits, "4" as too short.
std::optional<std::string> PointFault(std::string_view text) {
    if (text.empty()) return std::string("an empty point");
    for (char c : text) {
        if (!IsDigit(c)) return "point " + QuotedText(text) + " is not a run of digits";
    }
    if (text.size() < 2) return "point " + QuotedText(text) + " is too short";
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

// Starts at one piece and adds one per line feed, then drops the empty piece after a final feed:
// "a\nb\n" goes 1, 3, 2. Only one is dropped, so "a\n\n" still counts 2.
int LevelReader::LineCount(std::string_view text) {
    if (text.empty()) return 0;
    int count = 1;
    for (char c : text) {
        if (c == '\n') ++count;
    }
    if (text.back() == '\n') --count;
    return count;
}

std::optional<std::string_view> LevelReader::Line(std::string_view text, int levelNo) {
    if (levelNo < 1) return std::nullopt;
    std::size_t start = 0;
    for (int piece = 1; piece < levelNo; ++piece) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    const std::size_t end = text.find('\n', start);
    // start may equal the text's size here, which substr accepts and answers with an empty view.
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// On false, the leading entries of out may already be overwritten, so out is usable only after
// true.
bool LevelReader::Fields(std::string_view line, std::array<std::string_view, kFieldCount>& out) {
    std::size_t start = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        const std::size_t end = line.find('+', start);
        if (end == std::string_view::npos) {
            // Only the fifth field may run to the end of the line. When a '+' follows it, the
            // other branch cuts it there and the rest is dropped.
            if (i != kFieldCount - 1) return false;
            out[static_cast<std::size_t>(i)] = line.substr(start);
        } else {
            out[static_cast<std::size_t>(i)] = line.substr(start, end - start);
            start = end + 1;
        }
    }
    return true;
}

// Each coordinate comes out as 0 to 9, so "70" gives (7,0). Being on the board is a separate test,
// made in ReadLocation.
std::optional<BoardPosition> LevelReader::Location(std::string_view text) {
    if (text.size() < 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return std::nullopt;
    return BoardPosition{text[0] - '0', text[1] - '0'};
}

std::vector<std::string_view> LevelReader::SplitCops(std::string_view field) { return Split(field, ','); }

std::optional<int> LevelReader::Target(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsSpace(field[i])) ++i;
    std::size_t end = field.size();
    while (end > i && IsSpace(field[end - 1])) --end;
    if (i == end) return std::nullopt;
    // Wider than int so that the range test below can see an excess: value is at most the int
    // maximum before each step, and ten times that plus 9 still fits.
    long long value = 0;
    for (; i < end; ++i) {
        // Signs and inner spaces end up here too, so "-5" and "1 2" are refused.
        if (!IsDigit(field[i])) return std::nullopt;
        value = value * 10 + (field[i] - '0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

// Needs no board, so a point such as (0,0) passes here; ReadSolution applies the same format rules
// and also demands a tile.
std::optional<std::vector<BoardPosition>> LevelReader::SolutionPoints(std::string_view field) {
    std::vector<BoardPosition> points;
    for (std::string_view piece : Split(field, ',')) {
        if (PointFault(piece)) return std::nullopt;
        points.push_back({piece[0] - '0', piece[1] - '0'});
    }
    if (points.size() < 2) return std::nullopt;
    return points;
}

bool LevelReader::ReadFields(std::string_view text, int levelNo, std::array<std::string_view, kFieldCount>& out,
                             std::string& error) {
    const std::optional<std::string_view> line = Line(text, levelNo);
    if (!line) {
        error = Prefix(levelNo) + "there is no such line";
        return false;
    }
    if (!Fields(*line, out)) {
        // Each '+' separates two fields, so the number found is one more than the number of '+':
        // "11+22" reports 2.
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
    // Dereferencing is allowed because LocationFault has just ruled out the cases in which
    // Location returns nullopt.
    const BoardPosition p = *Location(text);
    if (!board.HasTile(p)) {
        error = Prefix(levelNo) + FieldName(field) + ": location " + QuotedText(text.substr(0, 2)) + " " +
                PositionText(p[0], p[1]) + " has no tile";
        return std::nullopt;
    }
    return p;
}

std::optional<std::vector<BoardPosition>> LevelReader::ReadCops(std::string_view field, int levelNo,
                                                                const BoardShape& board, std::string& error) {
    // SplitCops would turn an empty field into one empty piece, and the message would then call a
    // location too short instead of saying that there is no cop.
    if (field.empty()) {
        error = Prefix(levelNo) + FieldName(kCops) + ": no cop (the field is empty)";
        return std::nullopt;
    }
    std::vector<BoardPosition> cops;
    // One bad cop fails the whole field. Two cops on the same tile are accepted here;
    // LevelSolver's Prepare refuses such a set-up.
    for (std::string_view piece : SplitCops(field)) {
        const std::optional<BoardPosition> p = ReadLocation(piece, levelNo, kCops, board, error);
        if (!p) return std::nullopt;
        cops.push_back(*p);
    }
    return cops;
}

// Each point is checked for format, then for a tile, before the number of points is looked at. An
// empty field is thus reported as an empty point, and "12" alone as fewer than two points if (1,2)
// has a tile.
std::optional<std::vector<BoardPosition>> LevelReader::ReadSolution(std::string_view field, int levelNo,
                                                                    const BoardShape& board, std::string& error) {
    std::vector<BoardPosition> points;
    for (std::string_view piece : Split(field, ',')) {
        if (std::optional<std::string> fault = PointFault(piece)) {
            error = Prefix(levelNo) + FieldName(kSolution) + ": " + *fault;
            return std::nullopt;
        }
        const BoardPosition p{piece[0] - '0', piece[1] - '0'};
        if (!board.HasTile(p)) {
            error = Prefix(levelNo) + FieldName(kSolution) + ": point " + QuotedText(piece) + " " +
                    PositionText(p[0], p[1]) + " has no tile";
            return std::nullopt;
        }
        points.push_back(p);
    }
    if (points.size() < 2) {
        error = Prefix(levelNo) + FieldName(kSolution) + ": fewer than two points";
        return std::nullopt;
    }
    return points;
}

std::optional<int> LevelReader::ReadTarget(std::string_view field, int levelNo, std::string& error) {
    const std::optional<int> target = Target(field);
    if (!target) {
        error = Prefix(levelNo) + FieldName(kTarget) + ": " + QuotedText(field) + " is not a step count";
        return std::nullopt;
    }
    return target;
}

// The error text is written only on failure, so a caller should look at it only when nullopt comes
// back.
std::optional<LevelReader::Level> LevelReader::Parse(std::string_view text, int levelNo, const BoardShape& board,
                                                     std::string& error) {
    std::array<std::string_view, kFieldCount> fields;
    if (!ReadFields(text, levelNo, fields, error)) return std::nullopt;
    Level level;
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
