#pragma once
#include "platform/core/engine.h"

namespace Heistgrid {

// The coin, thief and cop as the level set-up creates them: sprite, collider, components and animations.
class PieceTemplates {
public:
    static engine::Template Coin();
    static engine::Template Thief();
    static engine::Template Cop();
    // World size of one tile; tiles sit one unit apart.
    static constexpr float kTileSize = 0.94f;
};

}  // namespace Heistgrid
