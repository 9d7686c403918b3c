// libFuzzer target for the level reader: any bytes, every reading step, no reads outside the text.
// The first byte picks the level number (0-7, so a missing line and level 0 come up too); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/level_reader.h"
#include "heistgrid/rules/level_solver.h"
#include "heistgrid/rules/tutorial_hand_table.h"
#include "platform/text/text_lines.h"

using namespace Heistgrid;

namespace {

const BoardShape& Board() {
    static const BoardShape board = [] {
        std::string error;
        return *BoardShape::Parse("#####.\n######\n######\n####.#\n#.####\n######\n######\n.#####\n", error);
    }();
    return board;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int levelNo = data[0] % 8;
    // libFuzzer's buffer is exactly the input (no terminator), so AddressSanitizer sees any read past its end.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const int lines = engine::TextLines::Count(text);
    Check(lines >= 0);
    const std::optional<std::string_view> line = engine::TextLines::Line(text, levelNo);
    Check(!line || (line->data() >= text.data() && line->data() + line->size() <= text.data() + text.size()));
    Check(levelNo < 1 || levelNo > lines || line.has_value());

    std::array<std::string_view, LevelReader::kFieldCount> fields;
    if (line && LevelReader::Fields(*line, fields)) {
        for (std::string_view f : fields) {
            (void)LevelReader::Location(f);
            (void)LevelReader::Target(f);
            (void)LevelReader::SolutionPoints(f);
        }
        for (std::string_view cop : LevelReader::SplitCops(fields[LevelReader::kCops])) {
            const std::optional<BoardPosition> p = LevelReader::Location(cop);
            Check(!p || ((*p)[0] >= 0 && (*p)[0] <= 9 && (*p)[1] >= 0 && (*p)[1] <= 9));
        }
    }
    // The raw text as one field of each kind, too.
    (void)LevelReader::Location(text);
    (void)LevelReader::Target(text);
    (void)LevelReader::SolutionPoints(text);

    std::string error;
    const std::optional<LevelReader::Level> level = LevelReader::Parse(text, levelNo, Board(), error);
    Check(level.has_value() == error.empty());
    if (level) {
        Check(Board().HasTile(level->coin) && Board().HasTile(level->thief));
        Check(level->solution.size() >= 2);
        Check(level->cops.size() == LevelReader::SplitCops(fields[LevelReader::kCops]).size());
        // Whatever the set-up (overlaps, many cops), the solver answers within its limits.
        LevelSolver::Options options;
        options.maxStates = 20000;
        options.maxSteps = 12;
        const LevelSolver::Result r = LevelSolver::Solve(Board(), level->coin, level->thief, level->cops, options);
        Check(!r.Solved() || (r.steps >= 1 && r.moves.size() == static_cast<std::size_t>(r.steps)));
    }

    // The other content readers take the same bytes.
    std::optional<BoardShape> board = BoardShape::Parse(text, error);
    Check(!board || board->TileCount() > 0);
    (void)TutorialHandTable::Parse(text, error);
    return 0;
}
