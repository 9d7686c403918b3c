/*
 * Cuts a picture by arithmetic alone: each piece names the same file and differs in its region,
 * given as fractions of the whole. The file is checked for existence but not opened here. A bad
 * cut or a missing file is logged and gives an empty list.
 */
#include "platform/ui/picture_pieces.h"

#include <filesystem>
#include <system_error>

#include "platform/core/content.h"
#include "platform/core/log.h"

namespace engine {

std::vector<PicturePieces::Piece> PicturePieces::Load(const std::string& path, int columns, int rows) {
    std::vector<Piece> pieces;
    if (columns < 1 || rows < 1) {
        Log::Error("content/" + path + ": cannot be cut into " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " pieces");
        return pieces;
    }
    // With an error code the check reports a file system failure as false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(Content::Path(path), ec)) {
        Log::Error("content/" + path + ": the picture is missing");
        return pieces;
    }
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
    // Piece r * columns + c: in a 4 x 2 cut, piece 7 (column 3, row 1) starts at 0.75, 0.5 and is
    // 0.25 by 0.5 large.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            pieces.push_back({path, {static_cast<float>(c) * w, static_cast<float>(r) * h, w, h}});
    return pieces;
}

}  // namespace engine
