/*
 * Takes a levels text line by line through parsing, duplicate checks, start checks and a full
 * solve, then compares the fields and difficulty bands with what the solver found. A line that
 * fails an early stage is dropped there, so later stages work on levels that were solved. Those
 * are kept by line number, and the tutorial checks and the replay of the pointing hand read them
 * afterwards. Findings from all stages go into one problem list, which is sorted at the end.
 */
#include "heistgrid/rules/level_verifier.h"

#include <algorithm>
#include <map>
#include <optional>

#include "heistgrid/rules/level_reader.h"
#include "heistgrid/rules/level_solver.h"
#include "heistgrid/rules/slide_rule.h"
#include "platform/text/text_lines.h"

namespace Heistgrid {
namespace {

// Shared by three rules that must agree: level 2's first stop, a cop's start in level 3, and hand
// steps 2 and 4.
constexpr BoardPosition kTutorialStop{3, 3};
constexpr BoardPosition kTutorialCorner{1, 1};
// A band's maxSteps at or above this means "no upper limit".
constexpr int kNoUpperLimit = 1000;

std::string Pos(BoardPosition p) { return PositionText(p[0], p[1]); }

// Both ends of a band are inclusive and the first match wins. A level outside the bands gives
// null, and Verify then skips its band checks. The pointer leads into rules.bands, so it is valid
// only while that vector is unchanged.
const LevelVerifier::Band* BandOf(const LevelVerifier::Rules& rules, int level) {
    for (const LevelVerifier::Band& b : rules.bands) {
        if (level >= b.firstLevel && level <= b.lastLevel) return &b;
    }
    return nullptr;
}

struct Parsed {
    LevelReader::Level level;
    int steps = -1;
};

// Fewest steps from a position in the middle of a game; -1 when there is no way to win from it.
int RemainingSteps(const BoardShape& board, BoardPosition coin, const std::vector<BoardPosition>& characters) {
    // Index 0 is the thief, so the list must not be empty. A cop that has run off stays in it as
    // (0,0), which keeps the other indices steady.
    const std::vector<BoardPosition> cops(characters.begin() + 1, characters.end());
    const LevelSolver::Result r = LevelSolver::Solve(board, coin, characters[0], cops);
    return r.Solved() ? r.steps : -1;
}

// Replays the gestures on the solved levels. Positions carry over between steps of the same level:
// step 3 starts from where step 2 left the characters, and step 5 from where step 4 did. A change
// of level loads fresh start positions.
void CheckHand(const TutorialHandTable& hand, const BoardShape& board, const std::map<int, Parsed>& parsed,
               std::vector<LevelVerifier::Problem>& problems) {
    auto complain = [&](const TutorialHandTable::Gesture& g, const std::string& text) {
        problems.push_back({LevelVerifier::Problem::Where::Hand, g.line, "step " + std::to_string(g.step) + ": " + text});
    };
    std::vector<BoardPosition> characters;
    int playing = 0;
    for (int s = 1; s <= TutorialHandTable::kSteps; ++s) {
        const TutorialHandTable::Gesture& g = hand.Step(s);
        const int levelNo = TutorialHandTable::LevelOfStep(s);
        const auto it = parsed.find(levelNo);
        if (it == parsed.end()) {
            complain(g, "level " + std::to_string(levelNo) + " is not usable, so its gesture cannot be checked");
            continue;
        }
        const LevelReader::Level& level = it->second.level;
        // No level has number 0, so the first step that finds its level loads the positions.
        if (playing != levelNo) {
            playing = levelNo;
            characters.assign(1, level.thief);
            characters.insert(characters.end(), level.cops.begin(), level.cops.end());
        }
        if (characters[0] == BoardPosition{0, 0}) {
            complain(g, "level " + std::to_string(levelNo) + " is already lost by the step before");
            continue;
        }
        // The hand table's parser accepts rows and columns from 1, so a gesture cannot match a cop
        // that left the board and is held as (0,0).
        const auto who = std::find(characters.begin(), characters.end(), g.at);
        if (who == characters.end()) {
            complain(g, "no character stands on " + Pos(g.at) + " in level " + std::to_string(levelNo) + " at this step");
            continue;
        }
        const int swiped = static_cast<int>(who - characters.begin());
        // Must be measured before the swipe is written back into characters, since it is compared
        // with the count after it.
        const int before = RemainingSteps(board, level.coin, characters);
        const SlideRule::Outcome out = SlideRule::Slide(board, characters, swiped, g.direction, level.coin);
        if (!out.IsStep()) {
            complain(g, "swiping " + Pos(g.at) + " " + std::string(DirectionName(g.direction)) + " moves nothing");
            continue;
        }
        characters[static_cast<std::size_t>(swiped)] = out.to;
        // A finished game needs no search: a win leaves 0 steps, a loss counts as unwinnable. The
        // optimal swipe lowers the count by exactly one, so 3 before and 2 after passes, while 3
        // and 3, or 3 and -1, is reported.
        const int after = out.thiefWon ? 0 : out.thiefLost ? -1 : RemainingSteps(board, level.coin, characters);
        if (before < 0 || after != before - 1) {
            complain(g, "the swipe is not part of an optimal solution of level " + std::to_string(levelNo));
        }
        // Steps 1, 2 and 4 must also show a particular thing. Steps 3 and 5 only have to be
        // optimal.
        switch (s) {
            case 1:
                if (!out.thiefWon) complain(g, "the swipe must solve level 1");
                break;
            case 2:
                if (swiped != 0 || out.to != kTutorialStop) {
                    complain(g, "the swipe must bring the thief to rest on " + Pos(kTutorialStop));
                }
                break;
            case 4:
                if (swiped == 0 || g.at != kTutorialStop || out.kind != SlideRule::Outcome::Kind::RanOff) {
                    complain(g, "the swipe must run the cop on " + Pos(kTutorialStop) + " off the board");
                }
                break;
            default: break;
        }
    }
}

}  // namespace

// The bands join without gaps and end at levelCount, so a change to one number usually needs the
// others changed too. Step ranges may overlap because order is checked only inside a band: level
// 31 may take 4 steps after a level 30 that takes 5.
LevelVerifier::Rules LevelVerifier::Rules::Shipped() {
    Rules rules;
    rules.levelCount = 92;
    rules.bands = {
        {"easy", 1, 30, 1, 5, 1, 3},
        {"medium", 31, 60, 4, 8, 2, 4},
        {"hard", 61, 92, 7, kNoUpperLimit, 3, 5},
    };
    rules.tutorial = true;
    return rules;
}

// Line n is level n. Problems that still allow a solve are noted and the line goes on, so one run
// can report several for the same level; the others end the line with continue.
LevelVerifier::Report LevelVerifier::Verify(std::string_view levelsText, const BoardShape& board,
                                            const TutorialHandTable* hand, const Rules& rules, bool statistics) {
    Report report;
    auto complain = [&](int line, const std::string& text) {
        report.problems.push_back({Problem::Where::Levels, line, text});
    };

    const int lines = engine::TextLines::Count(levelsText);
    std::map<int, Parsed> parsed;
    std::map<std::string, int> seenLines;
    std::map<std::vector<int>, int> seenSetups;
    // The band's address can serve as key because rules stays unchanged during the call.
    std::map<const Band*, std::pair<int, int>> lastInBand;  // band -> (line, steps)

    for (int n = 1; n <= lines; ++n) {
        std::string error;
        const std::optional<LevelReader::Level> read = LevelReader::Parse(levelsText, n, board, error);
        if (!read) {
            complain(n, error);
            continue;
        }
        const LevelReader::Level& level = *read;

        const std::string_view raw = *engine::TextLines::Line(levelsText, n);
        if (const auto [it, fresh] = seenLines.emplace(std::string(raw), n); !fresh) {
            complain(n, "same line as line " + std::to_string(it->second));
            continue;
        }
        // Cop order does not make a level different. Cops (2,3),(1,4) and (1,4),(2,3) with the
        // same coin and thief give the same key. Route and step count stay out of the key, and
        // level.cops itself keeps its order.
        std::vector<BoardPosition> sortedCops = level.cops;
        std::sort(sortedCops.begin(), sortedCops.end());
        std::vector<int> setup{level.coin[0], level.coin[1], level.thief[0], level.thief[1]};
        for (const BoardPosition& c : sortedCops) setup.insert(setup.end(), {c[0], c[1]});
        if (const auto [it, fresh] = seenSetups.emplace(setup, n); !fresh) {
            complain(n, "same set-up as line " + std::to_string(it->second));
            continue;
        }

        // Turns false for a start that must not reach the solver. It is tested only after all the
        // start checks, so they can all report.
        bool fair = true;
        if (level.thief == level.coin) {
            complain(n, "the thief starts on the coin");
            fair = false;
        }
        // Beginning with the thief lets one search catch both a cop on the thief and a cop on
        // another cop.
        std::vector<BoardPosition> pieces{level.thief};
        for (const BoardPosition& c : level.cops) {
            if (std::find(pieces.begin(), pieces.end(), c) != pieces.end()) {
                complain(n, "two pieces start on " + Pos(c));
                fair = false;
            }
            pieces.push_back(c);
            // Reported without clearing fair, so such a level is still solved and can enter the
            // report.
            if (c == level.coin) {
                complain(n, "a cop starts on the coin " + Pos(c));
            }
        }
        const Band* band = BandOf(rules, n);
        const int cops = static_cast<int>(level.cops.size());
        if (band && (cops < band->minCops || cops > band->maxCops)) {
            complain(n, std::to_string(cops) + " cops; " + band->name + " levels have " + std::to_string(band->minCops) +
                            " to " + std::to_string(band->maxCops));
        }
        if (cops > LevelSolver::kMaxCops) {
            complain(n, "more than " + std::to_string(LevelSolver::kMaxCops) + " cops cannot be solved");
            fair = false;
        }
        if (!fair) continue;

        LevelSolver::Options options;
        options.countSolutions = statistics;
        const LevelSolver::Result best = LevelSolver::Solve(board, level.coin, level.thief, level.cops, options);
        if (!best.Solved()) {
            complain(n, best.status == LevelSolver::Result::Status::LimitReached
                            ? "no solution found within the search limits"
                            : "the level cannot be solved");
            continue;
        }
        // A wrong field 5 does not stop the line, and the checks below use the solver's count
        // instead.
        if (level.target != best.steps) {
            complain(n, "field 5 says " + std::to_string(level.target) + " steps, the fewest are " +
                            std::to_string(best.steps));
        }

        const std::vector<BoardPosition>& route = level.solution;
        bool routeShape = true;
        if (route.front() != level.thief) {
            complain(n, "field 4 starts on " + Pos(route.front()) + ", the thief starts on " + Pos(level.thief));
            routeShape = false;
        }
        if (route.back() != level.coin) {
            complain(n, "field 4 ends on " + Pos(route.back()) + ", the coin is on " + Pos(level.coin));
            routeShape = false;
        }
        // Tests only the shape of each leg, up to the first bad one. (1,1) to (1,5) passes; (1,1)
        // to (2,2) and a repeated position do not. Whether the thief can really come to rest there
        // is left to the solver below.
        for (std::size_t i = 1; i < route.size() && routeShape; ++i) {
            const BoardPosition a = route[i - 1];
            const BoardPosition b = route[i];
            if (a == b || (a[0] != b[0] && a[1] != b[1])) {
                complain(n, "field 4: " + Pos(a) + " to " + Pos(b) + " is not a slide along a row or a column");
                routeShape = false;
            }
        }
        if (routeShape) {
            // Solves again with the thief held to this route. If the optimum is 4 and the best
            // solution along the route takes 6, the route is possible but not optimal, which gets
            // its own message.
            const LevelSolver::Result along =
                LevelSolver::SolveAlongRoute(board, level.coin, level.thief, level.cops, route);
            if (!along.Solved()) {
                complain(n, "field 4 is not the thief's route of any solution");
            } else if (along.steps != best.steps) {
                complain(n, "field 4 is the thief's route of a " + std::to_string(along.steps) +
                                "-step solution at best, not of an optimal one (" + std::to_string(best.steps) + ")");
            }
        }

        if (band) {
            if (best.steps < band->minSteps || best.steps > band->maxSteps) {
                // Only the wording depends on the limit: the shipped medium band reads "4 to 8",
                // the hard one "at least 7".
                const std::string wanted = band->maxSteps >= kNoUpperLimit
                                               ? "at least " + std::to_string(band->minSteps)
                                               : std::to_string(band->minSteps) + " to " + std::to_string(band->maxSteps);
                complain(n, std::to_string(best.steps) + " steps; " + band->name + " levels need " + wanted);
            }
            // Equal counts are allowed. The comparison is with the last solved level of the band,
            // even one that was itself reported, so 5, 3, 4 gives one problem, at the 3.
            const auto last = lastInBand.find(band);
            if (last != lastInBand.end() && best.steps < last->second.second) {
                complain(n, std::to_string(best.steps) + " steps after " + std::to_string(last->second.second) +
                                " on line " + std::to_string(last->second.first) + ": difficulty falls within " +
                                band->name);
            }
            lastInBand[band] = {n, best.steps};
        }

        LevelSummary summary;
        summary.line = n;
        summary.steps = best.steps;
        summary.cops = cops;
        summary.states = best.statesVisited;
        if (statistics) {
            summary.optimalSolutions = best.optimalSolutions;
            LevelSolver::Options alone;
            alone.thiefOnly = true;
            const LevelSolver::Result thief = LevelSolver::Solve(board, level.coin, level.thief, level.cops, alone);
            // With an optimum of 3, a thief who needs 5 steps alone, or cannot win alone, makes
            // this true; one who also manages 3 makes it false.
            summary.needsCops = !thief.Solved() || thief.steps > best.steps;
        }
        report.levels.push_back(summary);
        // Levels with reported problems are stored too, as long as they were solved, so the
        // tutorial checks still see them.
        parsed[n] = {level, best.steps};
    }

    if (rules.levelCount > 0 && lines < rules.levelCount) {
        complain(lines + 1, "only " + std::to_string(lines) + " levels, " + std::to_string(rules.levelCount) +
                                " expected");
    } else if (rules.levelCount > 0 && lines > rules.levelCount) {
        complain(rules.levelCount + 1, std::to_string(lines) + " levels, " + std::to_string(rules.levelCount) +
                                           " expected");
    }

    // A tutorial level that was dropped above is passed over here. The hand is checked only under
    // this rule, even when a table is given.
    if (rules.tutorial) {
        if (const auto one = parsed.find(1); one != parsed.end() && one->second.steps != 1) {
            complain(1, "the first tutorial level must be solved in 1 step, not " + std::to_string(one->second.steps));
        }
        if (const auto two = parsed.find(2); two != parsed.end()) {
            const std::vector<BoardPosition>& route = two->second.level.solution;
            // route[0] is the start, so the first stop is route[1], and the size test must come
            // first.
            if (route.size() < 2 || route[1] != kTutorialStop) {
                complain(2, "the second tutorial level's route must first stop on " + Pos(kTutorialStop));
            }
        }
        if (const auto three = parsed.find(3); three != parsed.end()) {
            const LevelReader::Level& level = three->second.level;
            if (std::find(level.cops.begin(), level.cops.end(), kTutorialStop) == level.cops.end()) {
                complain(3, "the third tutorial level needs a cop on " + Pos(kTutorialStop));
            }
            if (std::find(level.solution.begin(), level.solution.end(), kTutorialCorner) == level.solution.end()) {
                complain(3, "the third tutorial level's route must pass " + Pos(kTutorialCorner));
            }
        }
        if (hand) CheckHand(*hand, board, parsed, report.problems);
    }
    // Count, tutorial and hand problems were added after the loop, so they are moved to their
    // lines here: levels first, then the hand. Being stable, the sort keeps problems of one line
    // in the order they were found.
    std::stable_sort(report.problems.begin(), report.problems.end(), [](const Problem& a, const Problem& b) {
        return a.where != b.where ? a.where < b.where : a.line < b.line;
    });
    return report;
}

}  // namespace Heistgrid
