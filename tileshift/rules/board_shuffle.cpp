/*
 * Mixes the order numbers in place and records every exchange, so that the caller can repeat the
 * same moves on its own objects.
 */
#include "tileshift/rules/board_shuffle.h"

namespace Tileshift {

// For {2, 1, 3, kEmpty} only the pair 2, 1 counts, giving 1, an odd and so unsolvable order.
int BoardShuffle::Inversions(const std::vector<int>& cells) {
    int count = 0;
    const std::size_t n = cells.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            if (cells[j] != kEmpty && cells[i] != kEmpty && cells[i] > cells[j]) ++count;
    return count;
}

std::vector<std::pair<int, int>> BoardShuffle::Pass(std::vector<int>& cells, const Random& random) {
    std::vector<std::pair<int, int>> swaps;
    const int n = static_cast<int>(cells.size());
    // With two cells the partner range 0 to n - 2 would be empty.
    if (n < 3) return swaps;
    for (int i = 0; i <= n - 2; ++i) {
        // Partners stop short of the last tile cell (n - 2); the empty cell never moves.
        const int a = random(0, n - 2);
        std::swap(cells[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(a)]);
        swaps.emplace_back(i, a);
    }
    return swaps;
}

std::vector<std::pair<int, int>> BoardShuffle::Shuffle(std::vector<int>& cells, const Random& random) {
    std::vector<std::pair<int, int>> swaps;
    // Pass changes nothing on so small a board, so an odd count would repeat the loop forever.
    if (cells.size() < 3) return swaps;
    do {
        auto pass = Pass(cells, random);
        // A new pass starts from the last one's result, so rejected passes must be kept in the
        // list too.
        swaps.insert(swaps.end(), pass.begin(), pass.end());
    } while (Inversions(cells) % 2 != 0);
    return swaps;
}

}  // namespace Tileshift
