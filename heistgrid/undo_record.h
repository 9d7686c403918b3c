#pragma once
#include "heistgrid/rules/directions.h"
#include "platform/core/ref.h"

namespace engine {
class Object;
}
namespace Heistgrid {
class TileScript;

// One counted move: who moved, which way, and the tile it stood on before.
struct UndoRecord {
    engine::Ref<engine::Object> character;
    Directions direction = Directions::none;
    engine::Ref<TileScript> lastTile;
};

}  // namespace Heistgrid
