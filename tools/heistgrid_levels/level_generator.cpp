/*
 * Searches for a set of puzzles in which a thief slides to a coin among cops, each level having a
 * wanted optimum number of steps. Generate first finds three tutorial levels by drawing random
 * set-ups until one fits, then fills three bands of levels with Climb, which improves random
 * set-ups by small changes. Evaluate has the solver judge a set-up and Quality turns the verdict
 * into a number for comparing. Chosen set-ups go into used_, which the searches consult so that
 * none is picked twice. The searches share rng_, so changing one of them changes the levels found
 * after it.
 */
#include "tools/heistgrid_levels/level_generator.h"

#include <algorithm>
#include <cmath>

#include "heistgrid/rules/slide_rule.h"

namespace Heistgrid {
namespace {

// Positions hold the row first and the column second. {0, 0} is used further down for a piece that
// has no tile at the moment.
constexpr BoardPosition kTutorialStop{3, 3};
constexpr BoardPosition kTutorialCorner{1, 1};

// A stretch of levels made with the same limits on cops. Each entry of `steps` makes one level,
// the first of them being level `first`.
struct Band {
    int first;
    int last;
    int minCops;
    int maxCops;
    // Optimum wanted for each level of the band, in order (never falling).
    std::vector<int> steps;
    // Give the band's later levels more cops, instead of letting quality alone pick the count.
    bool spreadCops;
};

// Writes out runs of equal values: {{3, 8}, {4, 10}, {5, 9}} becomes eight 3s, ten 4s and nine 5s.
// Those are 27 entries for levels 4 to 30; with another total, the bands after it would no longer
// start at their `first`.
std::vector<int> Repeat(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (const auto& [steps, count] : runs) out.insert(out.end(), static_cast<std::size_t>(count), steps);
    return out;
}

// Row and column follow each other without a separator, so (3,3) is written 33. Both must stay
// below 10, or (1,12) and (11,2) would read the same.
std::string Pos(BoardPosition p) { return std::to_string(p[0]) + std::to_string(p[1]); }

}  // namespace

// The order is coin, thief, cops, route, steps. A coin on (3,3), a thief on (5,1) and cops on
// (2,4) and (4,2) begin the line with 33+51+24,42+.
std::string LevelGenerator::Level::Line() const {
    std::string line = Pos(setup.coin) + "+" + Pos(setup.thief) + "+";
    for (std::size_t i = 0; i < setup.cops.size(); ++i) {
        if (i) line += ",";
        line += Pos(setup.cops[i]);
    }
    line += "+" + LevelSolver::RouteText(route) + "+" + std::to_string(steps);
    return line;
}

LevelGenerator::LevelGenerator(const BoardShape& board, std::uint64_t seed) : board_(board), rng_(seed) {}

// The result lies in 0 to n - 1. For n of 1 or less it is 0 without a draw, which also keeps the
// remainder from dividing by zero.
int LevelGenerator::Random(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

// The board must have at least one tile, since index 0 is read even for a count of 0.
BoardPosition LevelGenerator::RandomTile() { return board_.Tiles()[static_cast<std::size_t>(Random(board_.TileCount()))]; }

// Draws again until a tile is unoccupied, so the board must have more tiles than there are pieces,
// or the loop would not end.
BoardPosition LevelGenerator::RandomFreeTile(const Setup& s) {
    while (true) {
        const BoardPosition p = RandomTile();
        if (p == s.coin || p == s.thief) continue;
        if (std::find(s.cops.begin(), s.cops.end(), p) != s.cops.end()) continue;
        return p;
    }
}

LevelGenerator::Setup LevelGenerator::RandomSetup(int cops) {
    Setup s;
    s.coin = RandomTile();
    // The thief has no tile yet; {0, 0} gives the comparison in RandomFreeTile a defined value.
    // Each piece is then placed against those before it, so no two share a tile.
    s.thief = {0, 0};
    s.thief = RandomFreeTile(s);
    for (int i = 0; i < cops; ++i) s.cops.push_back(RandomFreeTile(s));
    return s;
}

// Makes one small change. One draw in ten adds a cop and one in ten removes one, as far as the
// limits allow; otherwise a piece is nudged to a neighbouring tile or, for kinds 6 to 9, put on a
// random one. At a limit, kinds 0 and 1 become nudges.
LevelGenerator::Setup LevelGenerator::Mutate(const Setup& s, int minCops, int maxCops) {
    Setup out = s;
    const int kind = Random(10);
    const int cops = static_cast<int>(out.cops.size());
    if (kind == 0 && cops < maxCops) {
        out.cops.push_back(RandomFreeTile(out));
        return out;
    }
    if (kind == 1 && cops > minCops) {
        out.cops.erase(out.cops.begin() + Random(cops));
        return out;
    }
    const int piece = Random(cops + 2);
    // Piece 0 is the coin, 1 the thief and the rest the cops, so piece 3 is cops[1]. p refers into
    // `out`, so the cop list must not grow or shrink while p is in use.
    BoardPosition& p = piece == 0 ? out.coin : piece == 1 ? out.thief : out.cops[static_cast<std::size_t>(piece - 2)];
    if (kind < 6) {
        // A nudge to a free neighbouring tile keeps most of what made the set-up good.
        const Directions d = kSwipeDirections[static_cast<std::size_t>(Random(4))];
        const BoardPosition q = SlideRule::Neighbour(p, d);
        const BoardPosition old = p;
        p = {0, 0};
        const bool free = board_.HasTile(q) && q != out.coin && q != out.thief &&
                          std::find(out.cops.begin(), out.cops.end(), q) == out.cops.end();
        // A nudge that is not possible restores the piece and goes on to the random placement
        // below, so it still counts as a change.
        p = free ? q : old;
        if (free) return out;
    }
    // Taking the piece off the board first frees its old tile, which may therefore be drawn again.
    p = {0, 0};
    p = RandomFreeTile(out);
    return out;
}

// Cops are interchangeable, so they are sorted: cops on (2,4) and (1,5) give the same key in
// either order. The sort works on a copy because moves refer to cops by their place in the set-up.
std::vector<int> LevelGenerator::SetupKey(const Setup& s) {
    std::vector<BoardPosition> cops = s.cops;
    std::sort(cops.begin(), cops.end());
    std::vector<int> key{s.coin[0], s.coin[1], s.thief[0], s.thief[1]};
    for (const BoardPosition& c : cops) key.insert(key.end(), {c[0], c[1]});
    return key;
}

bool LevelGenerator::Used(const Setup& s) const { return used_.count(SetupKey(s)) != 0; }
void LevelGenerator::Remember(const Setup& s) { used_.insert(SetupKey(s)); }

// Solves twice: once with all pieces for the optimum and the number of optimal solutions, then
// with the thief alone. needsCops holds when the thief alone fails or takes longer: with an
// optimum of 3, a lone thief needing 5 steps makes it true, one needing 3 makes it false. An
// unsolved set-up skips the second search.
LevelGenerator::Evaluation LevelGenerator::Evaluate(const Setup& s) const {
    Evaluation e;
    LevelSolver::Options options;
    options.countSolutions = true;
    options.maxSteps = 30;
    options.maxStates = 3'000'000;
    e.result = LevelSolver::Solve(board_, s.coin, s.thief, s.cops, options);
    if (!e.result.Solved()) return e;
    e.solved = true;
    e.steps = e.result.steps;
    e.solutions = e.result.optimalSolutions;
    LevelSolver::Options alone;
    alone.thiefOnly = true;
    const LevelSolver::Result thief = LevelSolver::Solve(board_, s.coin, s.thief, s.cops, alone);
    e.needsCops = !thief.Solved() || thief.steps > e.steps;
    return e;
}

// With a cop needed, 4 optimal solutions and a route of 4 positions the result is 100 - 12 * 2 +
// 10 * 3 = 106. The route includes the starting tile, hence the minus one, and the test for an
// empty route keeps the unsigned subtraction from wrapping. At least one solution is assumed
// because log2(0) is minus infinity.
double LevelGenerator::Quality(std::uint64_t solutions, bool needsCops, std::size_t route) {
    // Needing a cop move matters most; then the fewer ways to win, the better the puzzle; and a thief
    // that travels (up to four slides) keeps it from being only a shuffle of cops.
    const double thiefSlides = static_cast<double>(std::min<std::size_t>(route > 0 ? route - 1 : 0, 4));
    return (needsCops ? 100.0 : 0.0) -
           12.0 * std::log2(static_cast<double>(std::max<std::uint64_t>(solutions, 1))) + 10.0 * thiefSlides;
}

LevelGenerator::Level LevelGenerator::MakeLevel(const Setup& s, const Evaluation& e) const {
    Level level;
    level.setup = s;
    level.steps = e.steps;
    level.moves = e.result.moves;
    level.route = e.result.thiefRoute;
    level.solutions = e.solutions;
    level.needsCops = e.needsCops;
    return level;
}

// Climbs from up to 400 random set-ups, stops once `wanted` climbs have reached the optimum, and
// returns the best of them by quality, or nullopt if none did.
std::optional<LevelGenerator::Level> LevelGenerator::Climb(int steps, int minCops, int maxCops, int wanted) {
    auto score = [&](const Evaluation& e) {
        if (!e.solved) return -1e9;
        // One step off costs 1000, more than quality can make up: it stays between 140 and, for a
        // 64-bit solution count, about -768. With 5 steps wanted, a 6-step set-up of quality 106
        // scores -894 and loses to a 5-step one of quality 10.
        return -1000.0 * std::abs(e.steps - steps) + Quality(e.solutions, e.needsCops, e.result.thiefRoute.size());
    };
    std::optional<Level> best;
    double bestQuality = 0;
    int found = 0;
    for (int restart = 0; restart < 400 && found < wanted; ++restart) {
        Setup current = RandomSetup(minCops + Random(maxCops - minCops + 1));
        Evaluation currentEval = Evaluate(current);
        double currentScore = score(currentEval);
        int polish = -1;  // iterations left to improve quality once the optimum is right
        for (int iteration = 0; iteration < 400; ++iteration) {
            // Reaching the optimum starts a countdown of 40 more changes, and it starts only once.
            // The steps cannot drift away again meanwhile, since a wrong count would lower the
            // score.
            if (polish < 0 && currentEval.solved && currentEval.steps == steps) polish = 40;
            if (polish == 0) break;
            if (polish > 0) --polish;
            const Setup next = Mutate(current, minCops, maxCops);
            const Evaluation nextEval = Evaluate(next);
            const double nextScore = score(nextEval);
            // Equal scores are accepted too, so the search can wander over level ground. This
            // matters at the start, where unsolved set-ups all score -1e9 and only wandering leads
            // to a solvable one.
            if (nextScore >= currentScore && !Used(next)) {
                current = next;
                currentEval = nextEval;
                currentScore = nextScore;
            }
        }
        // The used check is repeated because the random starting set-up was never checked and may
        // still be the current one.
        if (currentEval.solved && currentEval.steps == steps && !Used(current)) {
            ++found;
            const double q = Quality(currentEval.solutions, currentEval.needsCops, currentEval.result.thiefRoute.size());
            if (!best || q > bestQuality) {
                best = MakeLevel(current, currentEval);
                bestQuality = q;
            }
        }
    }
    // Only the returned level is marked as used; the other finds of this climb stay open to later
    // searches.
    if (best) Remember(best->setup);
    return best;
}

std::optional<LevelGenerator::Level> LevelGenerator::FirstTutorial() {
    // One swipe of the thief that stops on the coin in front of a cop; the coin waits on (3,3).
    for (int attempt = 0; attempt < 200000; ++attempt) {
        Setup s;
        s.coin = kTutorialStop;
        s.thief = RandomFreeTile(s);
        s.cops.push_back(RandomFreeTile(s));
        if (!board_.HasTile(s.coin) || Used(s)) continue;
        const Evaluation e = Evaluate(s);
        // A single optimal solution makes the swipe shown by the hand the only best one.
        if (e.solved && e.steps == 1 && e.solutions == 1) {
            Remember(s);
            return MakeLevel(s, e);
        }
    }
    return std::nullopt;
}

std::optional<LevelGenerator::Level> LevelGenerator::SecondTutorial() {
    // Two thief swipes: the first rests on (3,3), the second on the coin.
    for (int attempt = 0; attempt < 200000; ++attempt) {
        Setup s = RandomSetup(2);
        // Nothing may start on (3,3), as the thief's first slide has to end there.
        if (s.coin == kTutorialStop || s.thief == kTutorialStop ||
            std::find(s.cops.begin(), s.cops.end(), kTutorialStop) != s.cops.end() || Used(s)) {
            continue;
        }
        const Evaluation e = Evaluate(s);
        // Three route entries are start, stop and coin, which is two slides; with an optimum of 2
        // this leaves no step for a cop.
        if (!e.solved || e.steps != 2 || e.solutions != 1 || e.result.thiefRoute.size() != 3 ||
            e.result.thiefRoute[1] != kTutorialStop) {
            continue;
        }
        Remember(s);
        return MakeLevel(s, e);
    }
    return std::nullopt;
}

std::optional<LevelGenerator::Level> LevelGenerator::ThirdTutorial() {
    // The thief starts in the corner (1,1): a slide can never end there, so starting there is how the
    // route passes it. A cop on (3,3) is in the way and the best start is to run it off the board.
    for (int attempt = 0; attempt < 200000; ++attempt) {
        Setup s;
        s.thief = kTutorialCorner;
        s.coin = {0, 0};
        // This cop goes in first so that it is cops[0], which is character 1 in the slides and
        // moves below; the thief is character 0.
        s.cops.push_back(kTutorialStop);
        s.coin = RandomFreeTile(s);
        const int extra = 1 + Random(2);
        for (int i = 0; i < extra; ++i) s.cops.push_back(RandomFreeTile(s));
        if (Used(s)) continue;
        const Evaluation e = Evaluate(s);
        if (!e.solved || e.steps != 3 || !e.needsCops || e.solutions > 6) continue;

        // Among the swipes that run the cop on (3,3) off, find one that keeps the optimum.
        std::vector<BoardPosition> characters{s.thief};
        characters.insert(characters.end(), s.cops.begin(), s.cops.end());
        for (Directions d : kSwipeDirections) {
            const SlideRule::Outcome out = SlideRule::Slide(board_, characters, 1, d, s.coin);
            if (out.kind != SlideRule::Outcome::Kind::RanOff) continue;
            std::vector<BoardPosition> cops = s.cops;
            // The cop that ran off keeps its slot instead of being erased, so the character
            // numbers of the other cops in the remaining moves still match the set-up.
            cops[0] = {0, 0};
            const LevelSolver::Result rest = LevelSolver::Solve(board_, s.coin, s.thief, cops);
            // The run-off swipe takes one step, so the rest must need exactly 2 for the total to
            // stay at the optimum of 3.
            if (!rest.Solved() || rest.steps != e.steps - 1) continue;
            // The hand's next gesture should be the thief's, from the corner.
            if (rest.moves.empty() || rest.moves[0].character != 0) continue;
            Level level = MakeLevel(s, e);
            // The solver's own solution may open differently, so moves and route are replaced by
            // the chosen swipe followed by the solution found after it.
            level.moves.assign(1, LevelSolver::Move{1, d});
            level.moves.insert(level.moves.end(), rest.moves.begin(), rest.moves.end());
            level.route = rest.thiefRoute;
            Remember(s);
            return level;
        }
    }
    return std::nullopt;
}

std::optional<LevelGenerator::Output> LevelGenerator::Generate(const std::function<void(const std::string&)>& progress,
                                                                std::string& error) {
    auto note = [&](const std::string& text) {
        if (progress) progress(text);
    };
    // Checked before any search, because without these tiles the tutorial searches would use up
    // all their attempts in vain.
    if (!board_.HasTile(kTutorialStop) || !board_.HasTile(kTutorialCorner)) {
        error = "the board needs tiles on (1,1) and (3,3) for the tutorial";
        return std::nullopt;
    }
    Output output;
    std::optional<Level> first = FirstTutorial();
    std::optional<Level> second = SecondTutorial();
    std::optional<Level> third = ThirdTutorial();
    if (!first || !second || !third) {
        error = "no tutorial level fits this board";
        return std::nullopt;
    }
    output.levels = {*first, *second, *third};

    const std::vector<Band> bands = {
        // One cop only ever makes a one-slide level, and two cops past three steps mostly a single thief
        // slide after cop moves, so easy levels after the tutorial take two or three as quality decides.
        {4, 30, 2, 3, Repeat({{3, 8}, {4, 10}, {5, 9}}), false},
        {31, 60, 2, 4, Repeat({{4, 2}, {5, 5}, {6, 7}, {7, 8}, {8, 8}}), true},
        {61, 92, 3, 5, Repeat({{8, 2}, {9, 3}, {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 3}, {16, 2}, {17, 2}}), true},
    };
    for (const Band& band : bands) {
        std::vector<Level> made;
        for (std::size_t i = 0; i < band.steps.size(); ++i) {
            const int level = band.first + static_cast<int>(i);
            // More cops as the band goes on; the whole range if that count gives no such level.
            const int span = band.maxCops - band.minCops + 1;
            // Integer division splits the band into equal parts. For levels 31 to 60, with 2 to 4
            // cops, span is 3, so i from 0 to 9 gives 2 cops, 10 to 19 gives 3 and 20 to 29 gives
            // 4. i stays below the size, so maxCops is never passed.
            const int cops = band.minCops + span * static_cast<int>(i) / static_cast<int>(band.steps.size());
            std::optional<Level> got;
            // The search widens step by step: this exact count, then one more cop as well, then
            // the band's full range. A band without spreadCops goes straight to the last.
            if (band.spreadCops) got = Climb(band.steps[i], cops, cops, 3);
            if (!got && band.spreadCops) got = Climb(band.steps[i], cops, std::min(cops + 1, band.maxCops), 3);
            if (!got) got = Climb(band.steps[i], band.minCops, band.maxCops, 3);
            if (!got) {
                error = "no level with " + std::to_string(band.steps[i]) + " steps found for level " +
                        std::to_string(level);
                return std::nullopt;
            }
            note("level " + std::to_string(level) + ": " + std::to_string(got->steps) + " steps, " +
                 std::to_string(got->setup.cops.size()) + " cops, " + std::to_string(got->solutions) +
                 " optimal solutions" + (got->needsCops ? "" : ", thief alone does as well"));
            made.push_back(*got);
        }
        // Within one optimum the weaker puzzle (more ways to win, fewer thief slides) comes first.
        std::stable_sort(made.begin(), made.end(), [](const Level& a, const Level& b) {
            // The wanted steps never fall within a band, so sorting by them first keeps the rise
            // and only reorders levels of equal optimum.
            if (a.steps != b.steps) return a.steps < b.steps;
            return Quality(a.solutions, a.needsCops, a.route.size()) < Quality(b.solutions, b.needsCops, b.route.size());
        });
        output.levels.insert(output.levels.end(), made.begin(), made.end());
    }

    std::string hand =
        "# The tutorial's pointing hand: STEP ROW COL DIRECTION, the character to swipe and the way to swipe it.\n"
        "# Step 1 solves level 1, steps 2-3 play level 2, steps 4-5 start level 3. Made by heistgrid_levels.\n";
    // Replays the level's first moves to learn where each swiped character stands at that moment.
    // For level 3 the first line is step 4 with the cop on 3 3, the second is step 5 with the
    // thief on 1 1. `count` must not exceed the level's moves.
    auto writeSteps = [&](int firstStep, const Level& level, int count) {
        std::vector<BoardPosition> characters{level.setup.thief};
        characters.insert(characters.end(), level.setup.cops.begin(), level.setup.cops.end());
        for (int i = 0; i < count; ++i) {
            const LevelSolver::Move& m = level.moves[static_cast<std::size_t>(i)];
            const BoardPosition at = characters[static_cast<std::size_t>(m.character)];
            hand += std::to_string(firstStep + i) + " " + std::to_string(at[0]) + " " + std::to_string(at[1]) + " " +
                    std::string(DirectionName(m.direction)) + "\n";
            const SlideRule::Outcome out =
                SlideRule::Slide(board_, characters, m.character, m.direction, level.setup.coin);
            // Without this update, a character swiped twice, like the thief in level 2, would be
            // shown on its old tile.
            characters[static_cast<std::size_t>(m.character)] = out.to;
        }
    };
    // The tutorial levels were put in first and the sorting touched only the bands, so they are
    // still entries 0 to 2.
    writeSteps(1, output.levels[0], 1);
    writeSteps(2, output.levels[1], 2);
    writeSteps(4, output.levels[2], 2);
    output.handTable = hand;
    return output;
}

}  // namespace Heistgrid
