/*
 * Turns a key into a direction, finds that direction's arrow in the game manager and taps it if it
 * is shown and reachable.
 */
#include "combtrail/keyboard_play.h"

#include <optional>

#include "combtrail/directional_arrows.h"
#include "combtrail/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/ui_router.h"

namespace Combtrail {
namespace {

std::optional<Directions> WayOf(engine::Key key) {
    switch (key) {
        case engine::Key::Q: return Directions::TopLeft;
        case engine::Key::E: return Directions::TopRight;
        case engine::Key::A: return Directions::Left;
        case engine::Key::D: return Directions::Right;
        case engine::Key::Z: return Directions::BottomLeft;
        case engine::Key::C: return Directions::BottomRight;
        default: return std::nullopt;
    }
}

}  // namespace

bool KeyboardPlay::TakeKey(engine::Key key, bool shift) {
    const auto way = WayOf(key);
    GameManager* gm = GameManager::Instance();
    // With shift held, or with no play controller loaded, the key is not taken.
    if (!way || shift || !gm) return false;
    DirectionalArrows* arrow = gm->arrows[static_cast<std::size_t>(*way)].Get();
    // Arrows are hidden before each flight, so keys pressed while the bee flies stop here.
    if (!arrow || !arrow->isActiveAndEnabled()) return false;
    if (!engine::UiRouter::WorldReachable(engine(), arrow->object().position())) return false;
    arrow->OnTap();
    // The key counts as taken even when the tap leads to no move, as when the tutorial refuses it.
    return true;
}

}  // namespace Combtrail
