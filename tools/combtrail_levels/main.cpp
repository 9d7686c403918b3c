// combtrail_levels: makes, checks and solves Combtrail level lines with the game's own reader.
//   combtrail_levels generate [--seed N] [--out FILE]
//   combtrail_levels verify FILE
//   combtrail_levels solve FILE LEVEL
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "combtrail/rules/direction_names.h"
#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"
#include "combtrail/rules/level_verifier.h"
#include "platform/text/text_number.h"
#include "tools/combtrail_levels/level_generator.h"

using namespace Combtrail;

namespace {

int Usage() {
    std::cerr << "usage:\n"
                 "  combtrail_levels generate [--seed N] [--out FILE]\n"
                 "  combtrail_levels verify FILE\n"
                 "  combtrail_levels solve FILE LEVEL\n";
    return 2;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Moves(const std::vector<Directions>& moves) {
    std::string out;
    for (Directions d : moves) out += (out.empty() ? "" : ",") + std::string(DirectionNames::Name(d));
    return out;
}

void PrintTable(const LevelVerifier::Report& report) {
    std::printf("level  open  moves  wins        losses      dead-end share  positions\n");
    for (const auto& l : report.levels)
        std::printf("%5d  %4d  %5d  %-10llu  %-10llu  %14.3f  %9zu\n", l.level, l.openBoxes, l.moves,
                    static_cast<unsigned long long>(l.solved.wins), static_cast<unsigned long long>(l.solved.losses),
                    l.solved.DeadEndShare(), l.solved.positions);
}

int Verify(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    const auto begin = std::chrono::steady_clock::now();
    const LevelVerifier::Report report = LevelVerifier::Verify(*text);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    PrintTable(report);
    for (const auto& p : report.problems) std::cerr << path << ": " << p << "\n";
    std::printf("%s: %zu levels, %s (%.1f ms)\n", path.c_str(), report.levels.size(), report.ok() ? "all good" : "PROBLEMS", ms);
    return report.ok() ? 0 : 1;
}

int Solve(const std::string& path, const std::string& levelText) {
    auto text = ReadFile(path);
    auto n = engine::TextNumber::Integer(levelText);
    if (!text || !n) return Usage();
    auto r = LevelReader::Read(*text, *n, LevelVerifier::kRows, LevelVerifier::kCols);
    if (!r.ok()) {
        std::cerr << path << ": " << r.error << "\n";
        return 1;
    }
    HexGrid grid = LevelSolver::Board(r.level, LevelVerifier::kRows, LevelVerifier::kCols);
    auto s = LevelSolver::Solve(grid, r.level.start);
    std::printf("level %d: %d open boxes, %llu winning and %llu losing plays (dead-end share %.3f), %zu positions\n", *n,
                grid.OpenCount(), static_cast<unsigned long long>(s.wins), static_cast<unsigned long long>(s.losses),
                s.DeadEndShare(), s.positions);
    std::printf("written solution: %s\nfound solution:   %s\n", Moves(r.level.solution).c_str(), Moves(s.solution).c_str());
    return s.Solvable() ? 0 : 1;
}

int Generate(int argc, char** argv) {
    std::uint32_t seed = 7;
    std::string out;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            auto n = engine::TextNumber::Integer(argv[++i]);
            if (!n) return Usage();
            seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            return Usage();
        }
    }
    LevelGenerator gen(LevelVerifier::kRows, LevelVerifier::kCols, seed);
    std::string error;
    auto set = gen.Set(LevelVerifier::kLevels, error);
    if (set.empty()) {
        std::cerr << "generate: " << error << "\n";
        return 1;
    }
    std::string text;
    for (std::size_t i = 0; i < set.size(); ++i) text += gen.Line(static_cast<int>(i + 1), set[i]) + "\n";
    const LevelVerifier::Report report = LevelVerifier::Verify(text);
    PrintTable(report);
    for (const auto& p : report.problems) std::cerr << "generated: " << p << "\n";
    if (!report.ok()) return 1;
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream f(out, std::ios::binary);
    f << text;
    if (!f) {
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    std::printf("%s: %zu levels written\n", out.c_str(), set.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "generate") return Generate(argc, argv);
    if (cmd == "verify" && argc == 3) return Verify(argv[2]);
    if (cmd == "solve" && argc == 4) return Solve(argv[2], argv[3]);
    return Usage();
}
