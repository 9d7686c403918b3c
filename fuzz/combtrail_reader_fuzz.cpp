// libFuzzer target for the Combtrail level reader: any bytes, any grid size, no reads or writes
// outside the text or the grid. The first byte picks the level number (0-19, so missing lines and
// level 0 come up too), the second the grid (1 to 8 rows, 1 to 8 columns); the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "combtrail/rules/hex_grid.h"
#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"
#include "platform/text/text_lines.h"

using namespace Combtrail;

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int levelNo = data[0] % 20;
    const int rows = 1 + (data[1] & 7);
    const int cols = 1 + ((data[1] >> 3) & 7);
    // libFuzzer's buffer is exactly the input (no terminator), so AddressSanitizer sees any read past its end.
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    const LevelReader::Result r = LevelReader::Read(text, levelNo, rows, cols);
    Check(r.level.tokens.size() == static_cast<std::size_t>(rows * cols));
    Check(r.level.start >= -1 && r.level.start < rows * cols);
    Check(r.ok() == r.error.empty());
    Check(r.ok() || r.error.rfind("level " + std::to_string(levelNo) + ": ", 0) == 0);
    if (r.level.start < 0) return 0;

    // Whatever the board, flights stay on it and a small one solves.
    HexGrid board = LevelSolver::Board(r.level, rows, cols);
    for (int i = 0; i < board.Size(); ++i)
        for (Directions d : kAllDirections)
            for (int b : board.Flight(i, d)) Check(board.Contains(b));
    if (board.OpenCount() <= 10) {
        const LevelSolver::Result s = LevelSolver::Solve(board, r.level.start);
        // A board with no open box is won as it stands, with an empty solution.
        Check(s.Solvable() || s.solution.empty());
        HexGrid played = board;
        if (s.Solvable()) {
            auto bee = LevelSolver::Play(played, r.level.start, s.solution);
            Check(bee && LevelSolver::Won(played, *bee));
        }
    }
    HexGrid played = board;
    (void)LevelSolver::Play(played, r.level.start, r.level.solution);
    (void)engine::TextLines::Count(text);
    return 0;
}
