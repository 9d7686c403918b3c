#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "heistgrid/rules/board_position.h"
#include "heistgrid/rules/board_shape.h"
#include "heistgrid/rules/level_solver.h"

namespace Heistgrid {

// Makes the shipped level set: seeded random set-ups, improved by hill climbing toward a wanted optimum,
// solved optimally and picked for quality (cop moves needed, few optimal solutions). The same seed and
// board always give the same levels.
class LevelGenerator {
public:
    struct Setup {
        BoardPosition coin{};
        BoardPosition thief{};
        std::vector<BoardPosition> cops;
    };

    struct Level {
        Setup setup;
        int steps = 0;
        std::vector<LevelSolver::Move> moves;
        std::vector<BoardPosition> route;
        std::uint64_t solutions = 0;
        bool needsCops = false;
        std::string Line() const;
    };

    struct Output {
        std::vector<Level> levels;
        std::string handTable;
    };

    LevelGenerator(const BoardShape& board, std::uint64_t seed);

    // Levels 1-92 and the tutorial hand table; `progress` gets one note per level (may be empty).
    std::optional<Output> Generate(const std::function<void(const std::string&)>& progress, std::string& error);

private:
    struct Evaluation {
        bool solved = false;
        int steps = 0;
        std::uint64_t solutions = 0;
        bool needsCops = false;
        LevelSolver::Result result;
    };

    Evaluation Evaluate(const Setup& setup) const;
    // Higher is better; `route` is the thief route's point count.
    static double Quality(std::uint64_t solutions, bool needsCops, std::size_t route);
    Setup RandomSetup(int cops);
    Setup Mutate(const Setup& s, int minCops, int maxCops);
    BoardPosition RandomTile();
    BoardPosition RandomFreeTile(const Setup& s);
    int Random(int n);
    bool Used(const Setup& s) const;
    void Remember(const Setup& s);
    static std::vector<int> SetupKey(const Setup& s);
    Level MakeLevel(const Setup& s, const Evaluation& e) const;

    // A level with exactly `steps` optimal steps, the best of a few found by climbing.
    std::optional<Level> Climb(int steps, int minCops, int maxCops, int wanted);

    std::optional<Level> FirstTutorial();
    std::optional<Level> SecondTutorial();
    std::optional<Level> ThirdTutorial();

    const BoardShape& board_;
    std::mt19937_64 rng_;
    std::set<std::vector<int>> used_;
};

}  // namespace Heistgrid
