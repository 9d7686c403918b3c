// Verifying the 92 shipped levels optimally (solve, target, route, tutorial hand): the goal is at most 2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/level_reader.h"
#include "heistgrid/rules/level_solver.h"
#include "heistgrid/rules/level_verifier.h"
#include "heistgrid/rules/tutorial_hand_table.h"
#include "platform/text/text_lines.h"

namespace {

using namespace Heistgrid;

// Reads from the source tree's content folder, named at build time. A file that cannot be opened
// ends the whole program, since no benchmark here has anything to measure without it.
std::string ReadContent(const std::string& name) {
    const std::string path = std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/heistgrid/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        std::exit(1);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Shipped {
    BoardShape board;
    TutorialHandTable hand;
    std::string levels;

    Shipped() {
        std::string error;
        const auto b = BoardShape::Parse(ReadContent("board.txt"), error);
        // The hand table is parsed only if the board was, so `error` still holds the board's
        // message when the board is at fault.
        const auto h = b ? TutorialHandTable::Parse(ReadContent("tutorial_hand.txt"), error) : std::nullopt;
        if (!b || !h) {
            std::fprintf(stderr, "shipped content: %s\n", error.c_str());
            std::exit(1);
        }
        board = *b;
        hand = *h;
        // Kept as raw text, because Verify takes the text itself: reading the levels is part of
        // the time measured.
        levels = ReadContent("levels.txt");
    }
};

const Shipped& Content() {
    // Loaded on first use and shared by the benchmarks. Each of them calls Content before its
    // loop, so file reading stays out of the timings.
    static const Shipped shipped;
    return shipped;
}

void VerifyShippedLevels(benchmark::State& state, bool statistics) {
    const Shipped& s = Content();
    std::size_t levels = 0;
    for (auto _ : state) {
        const LevelVerifier::Report report =
            LevelVerifier::Verify(s.levels, s.board, &s.hand, LevelVerifier::Rules::Shipped(), statistics);
        // A failed verification ends the benchmark with an error instead of reporting a time for
        // work that stopped being valid.
        if (!report.Ok()) {
            state.SkipWithError("the shipped levels do not verify");
            return;
        }
        levels = report.levels.size();
        // Keeps the optimiser from dropping work whose result is otherwise hardly used.
        benchmark::DoNotOptimize(report.levels.data());
    }
    state.counters["levels"] = static_cast<double>(levels);
    // Items are levels, not passes: 10 iterations over 92 levels count as 920, so the reported
    // rate is levels per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * levels));
}

// What the tests and the game's content checks run.
void BM_VerifyShippedLevels(benchmark::State& state) { VerifyShippedLevels(state, false); }
// What `heistgrid_levels verify` runs: also counts optimal solutions and tries the thief alone.
void BM_VerifyShippedLevelsWithStatistics(benchmark::State& state) { VerifyShippedLevels(state, true); }

// The last (hardest) level alone.
void BM_SolveLastLevel(benchmark::State& state) {
    const Shipped& s = Content();
    std::string error;
    // The number of lines serves as the number of the level to read, which picks the last one.
    // Parsing happens before the loop, so only Solve is timed.
    const auto level = LevelReader::Parse(s.levels, engine::TextLines::Count(s.levels), s.board, error);
    if (!level) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t states = 0;
    for (auto _ : state) {
        const LevelSolver::Result r = LevelSolver::Solve(s.board, level->coin, level->thief, level->cops);
        // Copied out of the loop because `r` ends with each pass; the counter shows the value from
        // the last one.
        states = r.statesVisited;
        benchmark::DoNotOptimize(r.steps);
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["steps"] = level->target;
}

BENCHMARK(BM_VerifyShippedLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyShippedLevelsWithStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveLastLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
