/*
 * Turns a level's solution text into the run of tiles it passes over, then greys them one after
 * another. The text is a comma-separated list of corner points, and the walk between neighbouring
 * corners fills in the tiles, so parsing must come before the routine is started.
 */
#include "heistgrid/solution.h"

#include "heistgrid/game_manager.h"
#include "heistgrid/tile_script.h"
#include "platform/core/log.h"

void Solution::Init(const std::string& str) { GetSolution(str); }

void Solution::GetSolution(const std::string& str) {
    std::vector<std::vector<int>> points;
    std::size_t start = 0;
    while (start <= str.size()) {
        std::size_t comma = str.find(',', start);
        std::string piece = str.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::vector<int> digits;
        // "12" becomes {1, 2}. Other characters give values outside 0 to 9, which the check in
        // FindSolution turns away, as it does an empty piece.
        for (char c : piece) digits.push_back(c - '0');
        points.push_back(std::move(digits));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    FindSolution(std::move(points));
}

void Solution::FindSolution(std::vector<std::vector<int>> points) {
    // The level data keeps to well-formed paths; a broken one is decoded up to its fault and no further.
    auto valid = [](const std::vector<int>& p) { return p.size() >= 2 && p[0] >= 0 && p[0] <= 9 && p[1] >= 0 && p[1] <= 9; };
    auto* gm = Heistgrid::GameManager::Instance();
    if (points.empty() || !valid(points[0])) return;
    Heistgrid::TileScript* first = gm->GetTile(points[0][0], points[0][1]);
    if (!first) return;
    solutionTiles.push_back(first);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!valid(points[i]) || !GetAllTilesBetweenCoordinates(points[i - 1], points[i])) return;
    }
}

// Moves a itself until it equals b, which is why FindSolution works on its own copy of the points.
bool Solution::GetAllTilesBetweenCoordinates(std::vector<int>& a, const std::vector<int>& b) {
    bool gotAllTiles = false;
    while (!gotAllTiles)
        if (!CompareCoordinatesAndGetTiles(a, b, gotAllTiles)) return false;
    return true;
}

// Takes one step. From {1, 1} to {1, 3} it adds {1, 2} and {1, 3}, and the third call sets the
// flag. The starting tile is not added, so corners appear once; a diagonal pair fails.
bool Solution::CompareCoordinatesAndGetTiles(std::vector<int>& a, const std::vector<int>& b, bool& gotAllTiles) {
    if (a[0] == b[0]) {
        if (a[1] > b[1])
            --a[1];
        else if (a[1] < b[1])
            ++a[1];
        else {
            gotAllTiles = true;
            return true;
        }
    } else if (a[1] == b[1]) {
        if (a[0] > b[0])
            --a[0];
        else
            ++a[0];
    } else {
        return false;
    }
    Heistgrid::TileScript* tile = Heistgrid::GameManager::Instance()->GetTile(a[0], a[1]);
    if (!tile) return false;
    solutionTiles.push_back(tile);
    return true;
}

engine::Routine Solution::InplementSolution() {
    for (auto& tile : solutionTiles) {
        if (tile) tile->TurnGrey();
        co_await engine::Seconds{0.1};
    }
}
