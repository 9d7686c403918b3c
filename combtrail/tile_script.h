#pragma once
#include <array>
#include <string>
#include <vector>

#include "combtrail/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Combtrail {

// One tile of the board: its status (-1 no box, 0 inactive, 1 open, 2 visited), its place in the
// grid and its six neighbours, fixed when the level is set up.
class TileScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> mySprite;
    int status = -1;
    int posInGrid = 0;
    std::array<int, 2> tileIdentifier{};  // row, column
    std::array<engine::Ref<TileScript>, kDirectionCount> neighbouringTiles;

    void OnCreate() override;

    int Status() const { return status; }
    void SetStatus(int value) { status = value; }
    // -1 hides the tile; any other status shows `img` (the status itself is stored by the grid).
    void ApplyStatusEffect(int status, const std::string& img);
    void SetNeighbouringTiles(const std::vector<engine::Ref<TileScript>>& grid);
    // The tile at (row, col) whose status is neither -1 nor 0, or null.
    TileScript* GetAvailableTile(int row, int col, const std::vector<engine::Ref<TileScript>>& grid) const;
};

}  // namespace Combtrail
