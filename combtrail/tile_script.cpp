/*
 * Gives a board tile its picture and its links to the tiles around it. Links come from a search of
 * the whole tile list by row and column, so each tile's place and status must be set before
 * SetNeighbouringTiles runs.
 */
#include "combtrail/tile_script.h"

#include "combtrail/rules/hex_grid.h"
#include "platform/core/object.h"
#include "platform/ui/sprite_renderer.h"

namespace Combtrail {

void TileScript::OnCreate() { mySprite = object().GetComponent<engine::SpriteRenderer>(); }

void TileScript::ApplyStatusEffect(int value, const std::string& img) {
    if (value == kNoBox) {
        object().SetActive(false);
        return;
    }
    if (mySprite) mySprite->sprite = img;
}

void TileScript::SetNeighbouringTiles(const std::vector<engine::Ref<TileScript>>& grid) {
    for (Directions d : kAllDirections) {
        auto [row, col] = HexGrid::Step(tileIdentifier[0], tileIdentifier[1], d);
        // Null when the step leaves the board or meets a tile of status -1 or 0.
        neighbouringTiles[static_cast<std::size_t>(d)] = GetAvailableTile(row, col, grid);
    }
}

TileScript* TileScript::GetAvailableTile(int row, int col, const std::vector<engine::Ref<TileScript>>& grid) const {
    for (const auto& t : grid)
        if (t && t->tileIdentifier[0] == row && t->tileIdentifier[1] == col && HexGrid::IsNeighbourStatus(t->status))
            return t.Get();
    return nullptr;
}

}  // namespace Combtrail
