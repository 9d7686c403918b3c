#pragma once
#include <string>
#include <vector>

#include "combtrail/rules/hex_grid.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

class LevelManager;
namespace Combtrail {
class TileScript;
}

// The board: a fixed grid of tiles (rows of `cols`, odd rows shifted half a tile right) made from
// the tile template, the selected level's boxes on it, and every tile's neighbours. `board` holds
// the same statuses for the rules (flights, arrows, the win), written with the tiles' own.
class GridManager : public engine::Component {
public:
    int rows = 5;
    int cols = 8;
    float tileSize = 1.0f;
    engine::Template referenceTile;
    std::string inactiveTileImg;
    std::string normanTileImg;
    std::string filledTileImg;
    engine::Ref<LevelManager> levelManager;
    std::vector<engine::Ref<Combtrail::TileScript>> grid;
    Combtrail::HexGrid board{0, 0};

    // Builds the board for the selected level; false when the level could not be read whole (the
    // fault is logged and the board stays as far as it was built).
    bool Init();
    // Sets a tile's status (on the tile and on `board`) and shows the matching image; an index
    // outside the grid changes nothing. The one way a status changes.
    void ChangeTileImage(int gridNo, int status);
    Combtrail::TileScript* Tile(int gridNo) const;

private:
    void GenerateGrid();
    void AssignNeighbourTilesToAllTiles();
};
