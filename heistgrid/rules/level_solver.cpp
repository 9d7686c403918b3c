/*
 * Finds the fewest swipes that bring the thief to rest on the coin, by breadth-first search over
 * packed board states. Prepare checks the set-up and turns positions into byte indices; then
 * Search::Run expands states in order of depth, with KeyIndex telling new states from known ones.
 * After a win, Run walks the parent links back to the start and replays the moves through
 * SlideRule to name each swiped character. SolveAlongRoute uses the same search, but packs the
 * progress along a given route into the state as well.
 */
#include "heistgrid/rules/level_solver.h"

#include <algorithm>
#include <limits>

#include "heistgrid/rules/slide_rule.h"

namespace Heistgrid {
namespace {

// Positions as one byte: (row-1)*9 + column, 1..81; 0 is "off the board".
constexpr int kSide = BoardShape::kMaxSide;
constexpr int kCells = kSide * kSide + 1;
constexpr int kBits = 7;
constexpr std::uint64_t kPieceMask = (1u << kBits) - 1;
// The thief and seven cops take 8 * 7 = 56 bits, so the progress starts at bit 56 and has 8 bits,
// up to 255.
constexpr int kProgressShift = kBits * (LevelSolver::kMaxCops + 1);

// Row 3, column 5 becomes 2 * 9 + 5 = 23, and Position(23) gives back 22 / 9 + 1 = 3 and 22 % 9 +
// 1 = 5. Coordinates must be 1 to 9; (0,0) does not map to 0, so a cop that left is handled
// separately.
std::uint8_t Index(BoardPosition p) { return static_cast<std::uint8_t>((p[0] - 1) * kSide + p[1]); }
BoardPosition Position(int i) { return {(i - 1) / kSide + 1, (i - 1) % kSide + 1}; }

// Open addressing from key to node index; key 0 never occurs since the thief is always on a tile.
class KeyIndex {
public:
    KeyIndex() { Rehash(1u << 12); }

    // The node index stored for key, or inserts `fresh` and returns it.
    std::uint32_t FindOrInsert(std::uint64_t key, std::uint32_t fresh, bool& inserted) {
        // Growing before more than half the slots are filled leaves free slots, so the probe below
        // always ends. It must precede Slot, since a rehash changes the mask and the shift.
        if ((size_ + 1) * 2 > keys_.size()) Rehash(keys_.size() * 2);
        std::size_t slot = Slot(key);
        while (keys_[slot] != 0) {
            if (keys_[slot] == key) {
                inserted = false;
                return values_[slot];
            }
            slot = (slot + 1) & mask_;
        }
        keys_[slot] = key;
        values_[slot] = fresh;
        ++size_;
        inserted = true;
        return fresh;
    }

private:
    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    // The capacity must be a power of two, or mask_ would not reach every slot. Entries are placed
    // anew because their slot depends on the capacity; the old keys are distinct, so no equality
    // test is needed.
    void Rehash(std::size_t capacity) {
        std::vector<std::uint64_t> oldKeys = std::move(keys_);
        std::vector<std::uint32_t> oldValues = std::move(values_);
        keys_.assign(capacity, 0);
        values_.assign(capacity, 0);
        mask_ = capacity - 1;
        int bits = 0;
        while ((std::size_t{1} << bits) < capacity) ++bits;
        shift_ = 64 - bits;
        size_ = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i] == 0) continue;
            std::size_t slot = Slot(oldKeys[i]);
            while (keys_[slot] != 0) slot = (slot + 1) & mask_;
            keys_[slot] = oldKeys[i];
            values_[slot] = oldValues[i];
            ++size_;
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> values_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

// A reached state and the swipe that first led to it. The parent is an index into Run's node list,
// so it stays valid when the list grows; node 0 is the start and ends the walk back.
struct Node {
    std::uint64_t key;
    std::uint32_t parent;
    std::uint8_t mover;  // position index of the swiped character in the parent state
    std::uint8_t direction;
    std::uint16_t depth;
};

// The board and the route are borrowed and must outlive the call to Run.
struct Search {
    const BoardShape& board;
    std::uint8_t coin = 0;
    int copCount = 0;
    const std::vector<std::uint8_t>* route = nullptr;  // position indices, when following a route
    LevelSolver::Options options;

    // The tile one step away, indexed by position and Directions value; 0 for no tile.
    std::uint8_t next[kCells][5] = {};

    explicit Search(const BoardShape& b) : board(b) {
        for (int i = 1; i < kCells; ++i) {
            const BoardPosition p = Position(i);
            if (!board.HasTile(p)) continue;
            for (Directions d : kSwipeDirections) {
                const BoardPosition q = SlideRule::Neighbour(p, d);
                next[i][static_cast<int>(d)] = board.HasTile(q) ? Index(q) : 0;
            }
        }
    }

    // Packs the thief into the lowest 7 bits, the cops above it and the progress on top,
    // reordering the caller's array. With the thief on 23, cops on 5 and 40 are sorted to 40, 5
    // and give 23 + 40 * 128 + 5 * 16384 = 87063, whichever order they came in.
    std::uint64_t Key(std::uint8_t thief, std::uint8_t* cops, std::uint64_t progress) const {
        // Descending order keeps the cops that left (0) at the end. An insertion sort: at most seven
        // values, and std::sort's heap fallback makes GCC 12 see reads past the array at -O2.
        for (int i = 1; i < copCount; ++i) {
            const std::uint8_t v = cops[i];
            int j = i;
            for (; j > 0 && cops[j - 1] < v; --j) cops[j] = cops[j - 1];
            cops[j] = v;
        }
        std::uint64_t key = thief;
        for (int i = 0; i < copCount; ++i) key |= std::uint64_t{cops[i]} << (kBits * (i + 1));
        return key | (progress << kProgressShift);
    }

    LevelSolver::Result Run(std::uint8_t thief, std::vector<std::uint8_t> cops) {
        LevelSolver::Result result;
        // Serves as the queue too: states are appended in order of depth and expanded by rising
        // index. When used, `counts` runs parallel to it.
        std::vector<Node> nodes;
        std::vector<std::uint64_t> counts;
        KeyIndex index;
        {
            bool inserted = false;
            std::vector<std::uint8_t> sorted = cops;  // Key sorts in place; `cops` keeps the set-up's order
            const std::uint64_t key = Key(thief, sorted.data(), 0);
            index.FindOrInsert(key, 0, inserted);
            nodes.push_back({key, 0, 0, 0, 0});
            if (options.countSolutions) counts.push_back(1);
        }

        // The first winning move found: from which node, swiping what, which way.
        bool won = false;
        std::uint32_t winParent = 0;
        std::uint8_t winMover = 0;
        std::uint8_t winDirection = 0;
        int winDepth = -1;
        std::uint64_t winCount = 0;
        bool limited = false;

        std::uint8_t occupied[kCells] = {};
        std::uint8_t copsNow[LevelSolver::kMaxCops];
        std::uint8_t copsNext[LevelSolver::kMaxCops];

        for (std::size_t n = 0; n < nodes.size(); ++n) {
            // A copy, since the push_back below may reallocate the list.
            const Node node = nodes[n];
            // When counting, the rest of the last layer still has to be expanded: a win found from
            // depth 4 sets winDepth to 5, and the loop ends at the first node of depth 5.
            if (won && node.depth >= winDepth) break;
            if (node.depth >= options.maxSteps) {
                limited = true;
                break;
            }
            const std::uint8_t t = static_cast<std::uint8_t>(node.key & kPieceMask);
            const std::uint64_t progress = node.key >> kProgressShift;
            occupied[t] = 1;
            for (int i = 0; i < copCount; ++i) {
                copsNow[i] = static_cast<std::uint8_t>((node.key >> (kBits * (i + 1))) & kPieceMask);
                occupied[copsNow[i]] = 1;
            }
            occupied[0] = 0;

            const int movers = options.thiefOnly ? 1 : copCount + 1;
            for (int m = 0; m < movers; ++m) {
                // The cops here are in sorted order, not the set-up's, so a node records the
                // mover's position instead of a cop number.
                const std::uint8_t from = m == 0 ? t : copsNow[m - 1];
                if (from == 0) continue;
                for (std::uint8_t d = 1; d <= 4; ++d) {
                    // SlideRule::Slide, inlined over position indices and the occupied table: the
                    // search makes millions of slides, and this copy is held to the rule by the tests.
                    std::uint8_t at = from;
                    std::uint8_t ahead = next[at][d];
                    while (ahead != 0 && !occupied[ahead]) {
                        at = ahead;
                        ahead = next[at][d];
                    }
                    // A hole or edge right next to the character counts as running off, even
                    // though it has not moved a tile, so a cop can leave from there in one step.
                    const bool ranOff = ahead == 0;
                    if (!ranOff && at == from) continue;  // blocked at once: not a step

                    std::uint8_t thiefNext = t;
                    std::uint64_t progressNext = progress;
                    for (int i = 0; i < copCount; ++i) copsNext[i] = copsNow[i];
                    if (m == 0) {
                        if (ranOff) continue;  // the thief is lost
                        if (route) {
                            // Progress is the index of the last route point reached. With the
                            // route 35,31,11 it starts at 0, so the thief's first stop has to be
                            // 31; cop moves leave it as it is.
                            if (progress + 1 >= route->size() || (*route)[progress + 1] != at) continue;
                            progressNext = progress + 1;
                        }
                        // Only the resting place is compared, so a slide across the coin does not
                        // win.
                        if (at == coin) {
                            if (route && progressNext + 1 != route->size()) continue;
                            if (!won) {
                                won = true;
                                winParent = static_cast<std::uint32_t>(n);
                                winMover = from;
                                winDirection = d;
                                winDepth = node.depth + 1;
                            }
                            if (options.countSolutions) {
                                // counts[n] is final by now: it is fed only from the layer before,
                                // which was expanded in full earlier.
                                winCount = SaturatingAdd(winCount, counts[n]);
                                continue;
                            }
                            break;
                        }
                        thiefNext = at;
                    } else {
                        copsNext[m - 1] = ranOff ? 0 : at;
                    }
                    const std::uint64_t key = Key(thiefNext, copsNext, progressNext);
                    bool inserted = false;
                    const std::uint32_t idx =
                        index.FindOrInsert(key, static_cast<std::uint32_t>(nodes.size()), inserted);
                    // Breadth-first order makes the first arrival a shortest one, so a known state
                    // keeps its parent and depth.
                    if (inserted) {
                        nodes.push_back({key, static_cast<std::uint32_t>(n), from, d,
                                         static_cast<std::uint16_t>(node.depth + 1)});
                        if (options.countSolutions) counts.push_back(counts[n]);
                    } else if (options.countSolutions && nodes[idx].depth == node.depth + 1) {
                        // Another equally short way into the state: with 2 sequences known and 3
                        // leading to this parent, it now has 5. Longer arrivals add nothing, as
                        // they belong to no optimal solution.
                        counts[idx] = SaturatingAdd(counts[idx], counts[n]);
                    }
                }
                if (won && !options.countSolutions) break;
            }

            // Undoes just the entries set for this node, so the table is blank for the next one.
            occupied[t] = 0;
            for (int i = 0; i < copCount; ++i) occupied[copsNow[i]] = 0;
            if (won && !options.countSolutions) break;
            if (nodes.size() > options.maxStates) {
                limited = true;
                break;
            }
        }

        result.statesVisited = nodes.size();
        if (!won) {
            result.status = limited ? LevelSolver::Result::Status::LimitReached
                                    : LevelSolver::Result::Status::Unsolvable;
            return result;
        }
        result.status = LevelSolver::Result::Status::Solved;
        result.steps = winDepth;
        result.optimalSolutions = winCount;

        std::vector<std::pair<std::uint8_t, std::uint8_t>> path{{winMover, winDirection}};
        for (std::uint32_t at = winParent; at != 0; at = nodes[at].parent) {
            path.push_back({nodes[at].mover, nodes[at].direction});
        }
        std::reverse(path.begin(), path.end());

        // Replay through the rule on the characters in their given order, to name each swiped one by
        // its index.
        std::vector<BoardPosition> characters{Position(thief)};
        // Position(0) would give (1,0), so a cop that left is written as (0,0). It keeps its place
        // in the list, and with it the numbers of the cops after it.
        for (std::uint8_t c : cops) characters.push_back(c == 0 ? BoardPosition{0, 0} : Position(c));
        result.thiefRoute.push_back(characters[0]);
        for (const auto& [mover, direction] : path) {
            // No two characters share a tile, so the position alone picks out the swiped one.
            const int c = static_cast<int>(std::find(characters.begin(), characters.end(), Position(mover)) - characters.begin());
            const Directions d = static_cast<Directions>(direction);
            const SlideRule::Outcome out = SlideRule::Slide(board, characters, c, d, Position(coin));
            characters[static_cast<std::size_t>(c)] = out.to;
            if (c == 0) result.thiefRoute.push_back(out.to);
            result.moves.push_back({c, d});
        }
        return result;
    }

    static std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
        return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                                 : a + b;
    }
};

bool OnTile(const BoardShape& board, BoardPosition p) { return board.HasTile(p); }

// Checks the set-up and turns it into position indices; false when it is not a fair start.
bool Prepare(const BoardShape& board, BoardPosition coin, BoardPosition thief, std::span<const BoardPosition> cops,
             std::uint8_t& coinIndex, std::uint8_t& thiefIndex, std::vector<std::uint8_t>& copIndices) {
    // The key has room for seven cops, and Run's cop arrays are of that size.
    if (cops.size() > static_cast<std::size_t>(LevelSolver::kMaxCops)) return false;
    if (!OnTile(board, coin) || !OnTile(board, thief) || coin == thief) return false;
    bool used[kCells] = {};
    thiefIndex = Index(thief);
    coinIndex = Index(coin);
    used[thiefIndex] = true;
    for (const BoardPosition& c : cops) {
        // Several cops may share (0,0), so they skip the tile and duplicate tests. They are still
        // stored, so that cop numbers in the result match the caller's list.
        if (c == BoardPosition{0, 0}) {
            copIndices.push_back(0);
            continue;
        }
        if (!OnTile(board, c)) return false;
        const std::uint8_t i = Index(c);
        // The thief and the cops share this table, but the coin is not entered in it, so a cop may
        // start on the coin.
        if (used[i]) return false;
        used[i] = true;
        copIndices.push_back(i);
    }
    return true;
}

}  // namespace

LevelSolver::Result LevelSolver::Solve(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                                       std::span<const BoardPosition> cops, const Options& options) {
    std::uint8_t coinIndex = 0;
    std::uint8_t thiefIndex = 0;
    std::vector<std::uint8_t> copIndices;
    if (!Prepare(board, coin, thief, cops, coinIndex, thiefIndex, copIndices)) return Result{};
    Search search(board);
    search.coin = coinIndex;
    search.copCount = static_cast<int>(copIndices.size());
    search.options = options;
    return search.Run(thiefIndex, std::move(copIndices));
}

LevelSolver::Result LevelSolver::SolveAlongRoute(const BoardShape& board, BoardPosition coin, BoardPosition thief,
                                                 std::span<const BoardPosition> cops,
                                                 std::span<const BoardPosition> route, const Options& options) {
    std::uint8_t coinIndex = 0;
    std::uint8_t thiefIndex = 0;
    std::vector<std::uint8_t> copIndices;
    if (!Prepare(board, coin, thief, cops, coinIndex, thiefIndex, copIndices)) return Result{};
    // The progress along the route shares the key with the pieces: 8 bits are left above them.
    if (route.size() < 2 || route.size() > 255 || route.front() != thief || route.back() != coin) {
        // The pieces are well placed here; it is the route that no solution can follow, hence
        // Unsolvable instead of BadSetup.
        Result r;
        r.status = Result::Status::Unsolvable;
        return r;
    }
    std::vector<std::uint8_t> routeIndices;
    for (const BoardPosition& p : route) {
        if (!board.HasTile(p)) {
            Result r;
            r.status = Result::Status::Unsolvable;
            return r;
        }
        routeIndices.push_back(Index(p));
    }
    Search search(board);
    search.coin = coinIndex;
    search.copCount = static_cast<int>(copIndices.size());
    search.route = &routeIndices;
    search.options = options;
    return search.Run(thiefIndex, std::move(copIndices));
}

// One digit per coordinate is enough with sides of at most 9: (3,5), (3,1) gives "35,31". An empty
// route gives an empty text.
std::string LevelSolver::RouteText(std::span<const BoardPosition> route) {
    std::string text;
    for (const BoardPosition& p : route) {
        if (!text.empty()) text += ',';
        text += std::to_string(p[0]);
        text += std::to_string(p[1]);
    }
    return text;
}

}  // namespace Heistgrid
