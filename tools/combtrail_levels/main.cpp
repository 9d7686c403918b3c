// combtrail_levels: makes, checks and solves Combtrail level lines with the game's own reader.
//   combtrail_levels generate [--seed N] [--out FILE]
//   combtrail_levels remake FILE LEVEL [--seed N] [--out FILE]   (one level made anew, the others kept)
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

// The exit code 2 sets a wrong call apart from the 1 that a failed check, search or write gives.
int Usage() {
    std::cerr << "usage:\n"
                 "  combtrail_levels generate [--seed N] [--out FILE]\n"
                 "  combtrail_levels remake FILE LEVEL [--seed N] [--out FILE]\n"
                 "  combtrail_levels verify FILE\n"
                 "  combtrail_levels solve FILE LEVEL\n";
    return 2;
}

// Binary mode leaves the line endings as they are, which Remake needs to keep the other lines
// unchanged. Only a file that does not open gives nullopt; an empty one gives an empty string.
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
    // The casts make the counts match %llu on platforms where a 64-bit integer type is unsigned
    // long rather than unsigned long long.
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
    // The time covers the verifier alone, not reading the file or printing; a steady clock is not
    // disturbed when the system time is set.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    PrintTable(report);
    // Problems go to the error stream, so they stay apart from the table when the output is
    // redirected.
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
    // The two solutions may differ without either being wrong, as a level can have several winning
    // plays.
    std::printf("written solution: %s\nfound solution:   %s\n", Moves(r.level.solution).c_str(), Moves(s.solution).c_str());
    // Success here means that the solver found a win; the written solution is only shown, not
    // checked.
    return s.Solvable() ? 0 : 1;
}

// --seed N and --out FILE from argv[from] on; false on anything else.
bool Options(int argc, char** argv, int from, std::uint32_t& seed, std::string& out) {
    // Each option takes the argument after it. An option standing last without a value fails the i
    // + 1 < argc test and ends in the final branch. Options not given leave the caller's defaults
    // in place, and a repeated one overwrites the earlier value.
    for (int i = from; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            auto n = engine::TextNumber::Integer(argv[++i]);
            if (!n) return false;
            seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Verifies a made level text and writes it to `out` (standard output when empty).
int Deliver(const std::string& text, const std::string& out, std::size_t levels) {
    const LevelVerifier::Report report = LevelVerifier::Verify(text);
    PrintTable(report);
    for (const auto& p : report.problems) std::cerr << "made: " << p << "\n";
    // This must come before the file is opened: opening truncates it, and with remake the output
    // may be the very file that was read. A text with problems therefore leaves the old file
    // untouched.
    if (!report.ok()) return 1;
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream f(out, std::ios::binary);
    f << text;
    // A stream that failed to open stays failed through the write, so this test catches that case
    // too.
    if (!f) {
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    std::printf("%s: %zu levels written\n", out.c_str(), levels);
    return 0;
}

int Generate(int argc, char** argv) {
    // A fixed default makes runs without --seed repeat the same draws.
    std::uint32_t seed = 7;
    std::string out;
    if (!Options(argc, argv, 2, seed, out)) return Usage();
    LevelGenerator gen(LevelVerifier::kRows, LevelVerifier::kCols, seed);
    std::string error;
    auto set = gen.Set(LevelVerifier::kLevels, error);
    if (set.empty()) {
        std::cerr << "generate: " << error << "\n";
        return 1;
    }
    std::string text;
    // Level numbers count from 1, and each level takes one line, so level n stands on line n.
    // Remake relies on that when it picks the line to replace.
    for (std::size_t i = 0; i < set.size(); ++i) text += gen.Line(static_cast<int>(i + 1), set[i]) + "\n";
    return Deliver(text, out, set.size());
}

int Remake(int argc, char** argv) {
    // This guards the reads of argv[2] and argv[3] below; the options start at argv[4].
    if (argc < 4) return Usage();
    const std::string path = argv[2];
    auto n = engine::TextNumber::Integer(argv[3]);
    std::uint32_t seed = 7;
    std::string out;
    if (!n || !Options(argc, argv, 4, seed, out)) return Usage();
    auto text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::vector<LevelReader::Level> levels;
    // The whole set is read even though one level changes, because the generator needs the
    // neighbours for its limits and the other levels to avoid a duplicate. One unreadable level
    // stops the command.
    for (int i = 1; i <= LevelVerifier::kLevels; ++i) {
        auto r = LevelReader::Read(*text, i, LevelVerifier::kRows, LevelVerifier::kCols);
        if (!r.ok()) {
            std::cerr << path << ": " << r.error << "\n";
            return 1;
        }
        levels.push_back(r.level);
    }
    LevelGenerator gen(LevelVerifier::kRows, LevelVerifier::kCols, seed);
    std::string error;
    auto made = gen.Remake(levels, *n, error);
    if (!made) {
        std::cerr << "remake: " << error << "\n";
        return 1;
    }
    // Every other line stays as it is, byte for byte.
    std::istringstream in(*text);
    std::string remade;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) remade += (++lineNo == *n ? gen.Line(*n, *made) : line) + "\n";
    return Deliver(remade, out, levels.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "generate") return Generate(argc, argv);
    if (cmd == "remake") return Remake(argc, argv);
    // verify and solve take no options, so their argument count must match exactly; generate and
    // remake check their own arguments.
    if (cmd == "verify" && argc == 3) return Verify(argv[2]);
    if (cmd == "solve" && argc == 4) return Solve(argv[2], argv[3]);
    return Usage();
}
