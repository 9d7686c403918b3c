/*
 * Lays out the tiles, has the level manager fill them, then links neighbours. The level manager
 * writes back through `ChangeTileImage`, which keeps each tile and `board` on the same status.
 * Tiles, `board` and level tokens share one row-by-row index.
 */
#include "combtrail/grid_manager.h"

#include "combtrail/game_manager.h"
#include "combtrail/level_manager.h"
#include "combtrail/tile_script.h"

bool GridManager::Init() {
    GenerateGrid();
    bool built = levelManager && levelManager->ReadFile(Combtrail::GameManager::SelectedLevel());
    // Runs after a failed read too, so a partly filled board is still linked.
    AssignNeighbourTilesToAllTiles();
    return built;
}

void GridManager::GenerateGrid() {
    board = Combtrail::HexGrid(rows, cols);
    object().SetPosition({0, 0, 0});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Odd rows move half a tile right and rows sit 0.05 closer than a tile's size: at size
            // 1, row 1, column 0 is at (0.5, -0.95).
            const engine::Vector3 at{tileSize * static_cast<float>(c) + (r % 2 != 0 ? tileSize * 0.5f : 0.0f),
                                     (0.05f - tileSize) * static_cast<float>(r), 0};
            engine::Object* o = engine().Create(referenceTile, at, &object());
            auto* tile = o->GetComponent<Combtrail::TileScript>();
            if (!tile) tile = o->AddComponent<Combtrail::TileScript>();
            // Equals the tile's place in `grid`, which `Tile` relies on: with 8 columns, row 1,
            // column 2 is 10.
            tile->posInGrid = r * cols + c;
            grid.push_back(tile);
            tile->tileIdentifier = {r, c};
        }
    }
    // For 5 rows of 8 at size 1 this is (-3.5, 2).
    object().SetPosition({tileSize * 0.5f - tileSize * static_cast<float>(cols) * 0.5f,
                          tileSize * static_cast<float>(rows) * 0.5f - tileSize * 0.5f, 0});
}

Combtrail::TileScript* GridManager::Tile(int gridNo) const {
    if (gridNo < 0 || gridNo >= static_cast<int>(grid.size())) return nullptr;
    return grid[static_cast<std::size_t>(gridNo)].Get();
}

void GridManager::ChangeTileImage(int gridNo, int status) {
    Combtrail::TileScript* tile = Tile(gridNo);
    if (!tile) return;
    tile->SetStatus(status);
    board.SetStatus(gridNo, status);
    switch (status) {
        case 0: tile->ApplyStatusEffect(0, inactiveTileImg); break;
        case 1: tile->ApplyStatusEffect(1, normanTileImg); break;
        case 2: tile->ApplyStatusEffect(2, filledTileImg); break;
        case -1: tile->ApplyStatusEffect(-1, ""); break;
        // Another status is stored above but leaves the image alone.
        default: break;
    }
}

void GridManager::AssignNeighbourTilesToAllTiles() {
    for (auto& t : grid)
        if (t) t->SetNeighbouringTiles(grid);
}
