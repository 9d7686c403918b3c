/*
 * Compares the straight-line distance strictly, so a tile exactly at the limit stays where it is.
 */
#include "tileshift/rules/tap_rule.h"

#include <cmath>

#include "tileshift/rules/level_table.h"

namespace Tileshift {

bool TapRule::CanSlide(float emptyX, float emptyY, float tileX, float tileY, int gridSize) {
    const float d = std::hypot(emptyX - tileX, emptyY - tileY);
    return d < LevelTable::SwapDistance(gridSize);
}

}  // namespace Tileshift
