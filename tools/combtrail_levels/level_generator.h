#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "combtrail/rules/level_reader.h"
#include "combtrail/rules/level_solver.h"

namespace Combtrail {

// Makes Combtrail levels. A level is grown from a random play: the bee flies straight lines into
// fresh tiles, and the tile where each flight must stop is kept free of boxes for good, so the play
// is a solution by construction. The exhaustive solver then scores each candidate (dead-end share),
// and the set rises in open boxes and in dead ends towards the last level.
class LevelGenerator {
public:
    struct Made {
        LevelReader::Level level;
        int openBoxes = 0;
        LevelSolver::Result solved;
    };

    LevelGenerator(int rows, int cols, std::uint32_t seed) : rows_(rows), cols_(cols), rng_(seed) {}

    // One candidate with exactly `openBoxes` boxes, or nullopt when the random play ended early.
    // `secondMove`, when set, forces the play's second move.
    std::optional<Made> Candidate(int openBoxes, std::optional<Directions> secondMove = std::nullopt);
    // The whole set of `count` levels (level 2 fits its tutorial); empty with `error` set on failure.
    std::vector<Made> Set(int count, std::string& error);
    // A new level `n` for the set `levels` (its level n is the one replaced): it fits between its
    // neighbours (open boxes, dead-end share) and is like no other level; nullopt with `error` set.
    std::optional<Made> Remake(const std::vector<LevelReader::Level>& levels, int n, std::string& error);
    // A level line in the game's format.
    std::string Line(int levelNo, const Made& made) const;

private:
    // What level n may be: its open boxes and dead-end share lie in these ranges.
    struct Bounds {
        int minOpen = 0;
        int maxOpen = std::numeric_limits<int>::max();
        double minShare = 0;
        double maxShare = 1;
    };
    // Level n of a set of `count` levels within `bounds`, like none in `seen` (keys from Key).
    std::optional<Made> Level(int n, int count, const Bounds& bounds, const std::set<std::string>& seen);
    static std::string Key(const LevelReader::Level& level);
    // Moves the tiles to the middle of the grid (columns freely, rows by an even number).
    void Centre(LevelReader::Level& level) const;
    int rows_;
    int cols_;
    std::mt19937 rng_;
};

}  // namespace Combtrail
