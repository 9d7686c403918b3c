/*
 * Collects the level pictures from the level table and finds them again by level number.
 */
#include "tileshift/celeb_image.h"

#include "tileshift/rules/level_table.h"

namespace Tileshift {

CelebImage CelebImage::Shipped() {
    CelebImage asset;
    for (int level = 1; level <= LevelTable::kLevels; ++level) asset.celebImages.push_back(LevelTable::PicturePath(level));
    return asset;
}

std::string CelebImage::Of(int level) const {
    // Level 1 reads entry 0.
    if (level < 1 || level > static_cast<int>(celebImages.size())) return "";
    return celebImages[static_cast<std::size_t>(level - 1)];
}

}  // namespace Tileshift
