#pragma once
#include <string>
#include <vector>

namespace Tileshift {

// The whole picture of every level (content paths), entry level - 1; the level selection and the
// play screen share one.
struct CelebImage {
    std::vector<std::string> celebImages;

    // The shipped pictures, from the level table.
    static CelebImage Shipped();
    // The picture of a level, or "" when there is none.
    std::string Of(int level) const;
};

}  // namespace Tileshift
