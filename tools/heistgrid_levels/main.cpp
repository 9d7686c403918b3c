// heistgrid_levels: makes, checks and solves Heistgrid level lines.
//   heistgrid_levels generate [--seed N] [--board FILE] [--out FILE] [--hand FILE]
//   heistgrid_levels verify FILE [--board FILE] [--hand FILE]
//   heistgrid_levels solve LINE [--board FILE]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/level_reader.h"
#include "heistgrid/rules/level_solver.h"
#include "heistgrid/rules/level_verifier.h"
#include "heistgrid/rules/slide_rule.h"
#include "heistgrid/rules/tutorial_hand_table.h"
#include "platform/text/quoted_text.h"
#include "tools/heistgrid_levels/level_generator.h"

namespace fs = std::filesystem;
using namespace Heistgrid;

namespace {

// Returns 2, the exit code for a command line that can't be used. Work that starts and then fails,
// such as an unreadable board or an unsolvable line, returns 1, so scripts can tell the two apart.
int Usage() {
    std::cerr << "usage:\n"
                 "  heistgrid_levels generate [--seed N] [--board FILE] [--out FILE] [--hand FILE]\n"
                 "  heistgrid_levels verify FILE [--board FILE] [--hand FILE]\n"
                 "  heistgrid_levels solve LINE [--board FILE]\n";
    return 2;
}

// Binary mode hands the bytes over with their line endings untouched. An empty file still gives an
// empty string, because str() works even when the copy inserts nothing; nullopt means the file
// could not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    // Opening truncates, so an existing file is replaced rather than appended to. Binary mode
    // keeps "\n" as one byte on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The folder is a macro fixed when the tool is built, so generate and solve find this board from
// any working directory. Verify doesn't use it: it looks beside the levels file.
fs::path DefaultBoard() { return fs::path(PUZZLES_SOURCE_CONTENT_DIR) / "heistgrid" / "board.txt"; }

// Prints the reason for a failure itself, so callers only have to return 1.
std::optional<BoardShape> LoadBoard(const fs::path& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        std::cerr << path.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<BoardShape> board = BoardShape::Parse(*text, error);
    if (!board) std::cerr << path.string() << ": " << error << "\n";
    return board;
}

// Options after the subcommand: "--name value" pairs and plain arguments.
struct Arguments {
    std::vector<std::string> plain;
    // Keyed without the leading dashes: "--seed 7" is stored as "seed" -> "7".
    std::map<std::string, std::string> named;
    bool ok = true;
};

// Reads from index `from` on. "verify a.txt --board b.txt" with from = 2 gives plain {a.txt} and
// named {board: b.txt}; options and plain arguments may come in any order.
Arguments Parse(int argc, char** argv, int from) {
    Arguments a;
    for (int i = from; i < argc; ++i) {
        const std::string arg = argv[i];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                a.ok = false;
                return a;
            }
            // The increment consumes the value, so the loop doesn't see it again as an argument of
            // its own. If an option is repeated, the later value wins.
            a.named[arg.substr(2)] = argv[++i];
        } else {
            a.plain.push_back(arg);
        }
    }
    return a;
}

std::string Where(BoardPosition p) { return PositionText(p[0], p[1]); }

int Generate(const Arguments& args) {
    // A fixed default, so two runs without --seed on the same board give the same levels.
    std::uint64_t seed = 1;
    if (args.named.count("seed")) {
        try {
            // stoull throws one exception when there are no digits and another when the number is
            // too large; both derive from std::exception, so one handler covers them.
            seed = std::stoull(args.named.at("seed"));
        } catch (const std::exception&) {
            std::cerr << "--seed " << engine::QuotedText::Of(args.named.at("seed")) << " is not a number\n";
            return 2;
        }
    }
    const fs::path boardPath = args.named.count("board") ? fs::path(args.named.at("board")) : DefaultBoard();
    const std::optional<BoardShape> board = LoadBoard(boardPath);
    if (!board) return 1;

    const auto start = std::chrono::steady_clock::now();
    // The generator keeps a reference to the board, not a copy, so `board` has to outlive it.
    LevelGenerator generator(*board, seed);
    std::string error;
    const std::optional<LevelGenerator::Output> out =
        generator.Generate([](const std::string& note) { std::cerr << note << "\n"; }, error);
    if (!out) {
        std::cerr << "generate: " << error << "\n";
        return 1;
    }
    std::string text;
    for (const LevelGenerator::Level& level : out->levels) text += level.Line() + "\n";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (args.named.count("out")) {
        if (!WriteFile(args.named.at("out"), text)) {
            std::cerr << args.named.at("out") << ": cannot be written\n";
            return 1;
        }
    } else {
        std::cout << text;
    }
    // The hand table is written only on request, after the levels; if this write fails, the levels
    // are already out.
    if (args.named.count("hand") && !WriteFile(args.named.at("hand"), out->handTable)) {
        std::cerr << args.named.at("hand") << ": cannot be written\n";
        return 1;
    }
    std::cerr << "generated " << out->levels.size() << " levels with seed " << seed << " in " << seconds << " s\n";
    return 0;
}

int Verify(const Arguments& args) {
    if (args.plain.size() != 1) return Usage();
    const fs::path levelsPath = args.plain[0];
    const fs::path folder = levelsPath.parent_path();
    // A bare file name has an empty parent path, so "levels.txt" leads to "board.txt" in the
    // working directory.
    const fs::path boardPath = args.named.count("board") ? fs::path(args.named.at("board")) : folder / "board.txt";
    const std::optional<std::string> levels = ReadFile(levelsPath);
    if (!levels) {
        std::cerr << levelsPath.string() << ": cannot be read\n";
        return 1;
    }
    const std::optional<BoardShape> board = LoadBoard(boardPath);
    if (!board) return 1;

    // The hand table beside the levels is checked when it is there; one named on the command line must be.
    fs::path handPath = folder / "tutorial_hand.txt";
    const bool handNamed = args.named.count("hand") != 0;
    if (handNamed) handPath = args.named.at("hand");
    std::optional<TutorialHandTable> hand;
    // A named table skips the existence test, so a missing one reaches ReadFile and ends the run
    // with an error instead of being passed over.
    if (handNamed || fs::exists(handPath)) {
        const std::optional<std::string> handText = ReadFile(handPath);
        if (!handText) {
            std::cerr << handPath.string() << ": cannot be read\n";
            return 1;
        }
        std::string error;
        hand = TutorialHandTable::Parse(*handText, error);
        if (!hand) {
            std::cerr << handPath.string() << ": " << error << "\n";
            return 1;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    const LevelVerifier::Report report =
        LevelVerifier::Verify(*levels, *board, hand ? &*hand : nullptr, LevelVerifier::Rules::Shipped(), true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const LevelVerifier::Problem& p : report.problems) {
        // Line numbers count within the file the problem belongs to, so the path has to be chosen
        // per problem.
        const fs::path& file = p.where == LevelVerifier::Problem::Where::Hand ? handPath : levelsPath;
        std::cout << file.string() << ":" << p.line << ": " << p.text << "\n";
    }
    if (!report.Ok()) return 1;

    // An ordered map, so the tally prints by rising step count: levels of 5, 3 and 5 steps give "
    // 3:1 5:2".
    std::map<int, int> bySteps;
    int needCops = 0;
    for (const LevelVerifier::LevelSummary& s : report.levels) {
        ++bySteps[s.steps];
        if (s.needsCops) ++needCops;
    }
    std::cout << levelsPath.string() << ": " << report.levels.size() << " levels ok"
              << (hand ? " with the tutorial hand" : "") << "; steps";
    for (const auto& [steps, count] : bySteps) std::cout << " " << steps << ":" << count;
    std::cout << "; " << needCops << " need cop moves; checked in " << seconds << " s\n";
    return 0;
}

int Solve(const Arguments& args) {
    if (args.plain.size() != 1) return Usage();
    const fs::path boardPath = args.named.count("board") ? fs::path(args.named.at("board")) : DefaultBoard();
    const std::optional<BoardShape> board = LoadBoard(boardPath);
    if (!board) return 1;

    // Coin, thief and cops are enough; a full line's route and target are compared with the answer.
    const std::string& line = args.plain[0];
    std::string error;
    std::array<std::string_view, LevelReader::kFieldCount> fields;
    std::string padded = line;
    // Five fields need four separators. A short line "A+B+C" has two, so two are added and it
    // becomes "A+B+C++", with empty route and target; a line with four or more is left as it is.
    for (int plus = static_cast<int>(std::count(line.begin(), line.end(), '+')); plus < 4; ++plus) padded += "+";
    if (!LevelReader::ReadFields(padded, 1, fields, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // Each read runs only if the one before it succeeded, so `error` keeps the message of the
    // first failure, and testing `cops` alone also proves that `coin` and `thief` hold values.
    const auto coin = LevelReader::ReadLocation(fields[LevelReader::kCoin], 1, LevelReader::kCoin, *board, error);
    const auto thief =
        coin ? LevelReader::ReadLocation(fields[LevelReader::kThief], 1, LevelReader::kThief, *board, error) : std::nullopt;
    const auto cops = thief ? LevelReader::ReadCops(fields[LevelReader::kCops], 1, *board, error) : std::nullopt;
    if (!cops) {
        std::cerr << error << "\n";
        return 1;
    }
    LevelSolver::Options options;
    // Needed for the number of optimal solutions printed below.
    options.countSolutions = true;
    const auto start = std::chrono::steady_clock::now();
    const LevelSolver::Result r = LevelSolver::Solve(*board, *coin, *thief, *cops, options);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!r.Solved()) {
        std::cout << (r.status == LevelSolver::Result::Status::BadSetup       ? "not a fair set-up (pieces overlap, or the thief is on the coin)"
                      : r.status == LevelSolver::Result::Status::LimitReached ? "no solution within the search limits"
                                                                              : "no solution")
                  << " (" << r.statesVisited << " states)\n";
        return 1;
    }
    std::cout << "optimum: " << r.steps << " steps; " << r.optimalSolutions << " optimal solutions; "
              << r.statesVisited << " states in " << ms << " ms\n";
    // Indexed like a move's `character`: 0 is the thief and the cops follow in line order, so
    // character 2 is the second cop.
    std::vector<BoardPosition> characters{*thief};
    characters.insert(characters.end(), cops->begin(), cops->end());
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        const LevelSolver::Move& m = r.moves[i];
        // Replays the answer one slide at a time, each against the positions the earlier moves
        // left behind.
        const SlideRule::Outcome out = SlideRule::Slide(*board, characters, m.character, m.direction, *coin);
        std::cout << "  " << (i + 1) << ". " << (m.character == 0 ? std::string("thief") : "cop " + std::to_string(m.character))
                  << " " << Where(characters[static_cast<std::size_t>(m.character)]) << " "
                  << DirectionName(m.direction) << " -> "
                  << (out.kind == SlideRule::Outcome::Kind::RanOff ? std::string("off the board") : Where(out.to))
                  << (out.thiefWon ? " (coin)" : "") << "\n";
        // Must come after the printing, which shows the square the piece leaves, and before the
        // next slide, which depends on where it stopped.
        characters[static_cast<std::size_t>(m.character)] = out.to;
    }
    // Rebuilds a full line from the three fields as typed, with the solver's route and step count
    // in place of whatever the input had there.
    std::string levelLine(fields[0]);
    levelLine += "+" + std::string(fields[1]) + "+" + std::string(fields[2]) + "+" + LevelSolver::RouteText(r.thiefRoute) +
                 "+" + std::to_string(r.steps);
    std::cout << "line: " << levelLine << "\n";
    // A different target only adds a note; the line was solved, so the exit code stays 0.
    if (const std::optional<int> target = LevelReader::Target(fields[LevelReader::kTarget]);
        target && *target != r.steps) {
        std::cout << "note: field 5 says " << *target << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // Starts at 2 to skip the program name and the subcommand.
    const Arguments args = Parse(argc, argv, 2);
    // Parse has already said which option lacks a value, so the usage text isn't printed on top.
    if (!args.ok) return 2;
    if (command == "generate") return Generate(args);
    if (command == "verify") return Verify(args);
    if (command == "solve") return Solve(args);
    return Usage();
}
