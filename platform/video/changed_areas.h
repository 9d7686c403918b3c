#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

// What changed in a frame, kept as a few separate boxes: a box joins one it overlaps or that costs
// little more area joined to it (`slack`), and merging can make the result overlap others, so it
// goes round again; past `most` boxes the pair that wastes the least area is joined. Used for the
// draw list's changed areas (reference pixels) and the compositor's damage (buffer pixels).
// `area(box)` is a box's area (0 when empty), `unite(a, b)` the box around both.
template <class Box, class Amount, class AreaOf, class Unite>
void AddChangedArea(std::vector<Box>& boxes, Box box, std::size_t most, Amount slack, AreaOf area, Unite unite) {
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            const Box u = unite(*it, box);
            if (area(u) <= area(*it) + area(box) + slack) {
                box = u;
                boxes.erase(it);
                merged = true;
                break;
            }
        }
    }
    boxes.push_back(box);
    while (boxes.size() > most) {
        std::size_t bi = 0, bj = 1;
        bool found = false;
        Amount best{};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Amount waste = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (!found || waste < best) best = waste, bi = i, bj = j, found = true;
            }
        boxes[bi] = unite(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

}  // namespace engine
