// Solving the 15 shipped Combtrail levels exhaustively (every complete play counted), and the whole
// verification of the level file: the goal is under 1 s for all 15 together.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"
#include "combtrail/rules/level_verifier.h"

namespace {

using namespace Combtrail;

// Reads the level file from the source tree. Without it there is nothing to measure, so the whole
// program ends instead of one benchmark being skipped.
std::string Levels() {
    const std::string path = std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/combtrail/levels.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        std::exit(1);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_SolveAllLevels(benchmark::State& state) {
    const std::string text = Levels();
    std::vector<LevelReader::Level> levels;
    // Levels are read before the timed loop, so the time covers building each board and solving
    // it, but no parsing.
    for (int n = 1; n <= LevelVerifier::kLevels; ++n) levels.push_back(LevelReader::Read(text, n, LevelVerifier::kRows, LevelVerifier::kCols).level);
    std::size_t positions = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counter reports the positions of one pass over all levels
        // however many iterations run.
        positions = 0;
        for (const auto& l : levels) {
            LevelSolver::Result r = LevelSolver::Solve(LevelSolver::Board(l, LevelVerifier::kRows, LevelVerifier::kCols), l.start);
            positions += r.positions;
            benchmark::DoNotOptimize(r.wins);
        }
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_VerifyLevelFile(benchmark::State& state) {
    const std::string text = Levels();
    for (auto _ : state) {
        // Verify takes the raw text, so its work on that text is timed here, unlike in
        // BM_SolveAllLevels.
        LevelVerifier::Report r = LevelVerifier::Verify(text);
        if (!r.ok()) state.SkipWithError(r.problems.front().c_str());
        benchmark::DoNotOptimize(r.levels.size());
    }
}
BENCHMARK(BM_VerifyLevelFile)->Unit(benchmark::kMillisecond);

// The hardest shipped level alone.
void BM_SolveLevel15(benchmark::State& state) {
    const auto l = LevelReader::Read(Levels(), 15, LevelVerifier::kRows, LevelVerifier::kCols).level;
    // Built once outside the loop, which leaves the search alone in the measured time;
    // BM_SolveAllLevels builds its boards inside the loop.
    const HexGrid board = LevelSolver::Board(l, LevelVerifier::kRows, LevelVerifier::kCols);
    for (auto _ : state) benchmark::DoNotOptimize(LevelSolver::Solve(board, l.start).wins);
}
BENCHMARK(BM_SolveLevel15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
