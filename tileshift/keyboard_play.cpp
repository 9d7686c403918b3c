/*
 * Turns an unshifted arrow key into a slide on the GameScript it finds, and returns false for a
 * key it leaves alone.
 */
#include "tileshift/keyboard_play.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui_router.h"
#include "tileshift/game_script.h"

namespace Tileshift {

bool KeyboardPlay::TakeKey(engine::Key key, bool shift) {
    using engine::Key;
    if (shift) return false;
    int dx = 0, dy = 0;
    switch (key) {
        case Key::Up: dy = 1; break;
        case Key::Down: dy = -1; break;
        case Key::Left: dx = -1; break;
        case Key::Right: dx = 1; break;
        default: return false;
    }
    GameScript* game = engine().FindFirst<GameScript>();
    if (!game || !game->emptySpace) return false;
    if (!engine::UiRouter::WorldReachable(engine(), game->emptySpace->position())) return false;
    (void)game->SlideTowards(dx, dy);
    // Taken even when SlideTowards moved nothing, so an arrow at the board's edge doesn't move the
    // focus instead.
    return true;
}

}  // namespace Tileshift
