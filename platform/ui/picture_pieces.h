#pragma once
#include <string>
#include <vector>

#include "platform/video/draw_list.h"

namespace engine {

// A picture cut into equal pieces at load, for sprites that each show one piece (a sliding-tile
// board). The pieces come in cell order: row by row from the top left.
class PicturePieces {
public:
    struct Piece {
        std::string sprite;  // content path of the whole picture
        Region region;       // the piece's part of it
    };
    // The picture at `path` (relative to the content folder) cut into columns x rows pieces. Empty,
    // with one error line naming the file, when the file is missing or the cut is not at least 1 x 1.
    static std::vector<Piece> Load(const std::string& path, int columns, int rows);
};

}  // namespace engine
