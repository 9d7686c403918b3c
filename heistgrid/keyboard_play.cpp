/*
 * Drives the board from the keyboard by raising the same swipe event that touch uses, so no move
 * rule lives here. The selection is an index into the game manager's characters and is resolved
 * through Selected(), since that character may have left the board. The update moves a lost
 * selection on to another character and keeps the marker on it.
 */
#include "heistgrid/keyboard_play.h"

#include "heistgrid/character.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/swipe_detection.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/ui_router.h"

namespace Heistgrid {
namespace {

bool OnBoard(const Character* c) { return c && !(c->myPosition == BoardPosition{0, 0}); }

}  // namespace

void KeyboardPlay::OnCreate() { swipeDetection = engine().FindFirst<SwipeDetection>(); }

Character* KeyboardPlay::Selected() const {
    auto* gm = GameManager::Instance();
    if (!gm || selected < 0 || selected >= static_cast<int>(gm->characters.size())) return nullptr;
    Character* c = gm->characters[static_cast<std::size_t>(selected)].Get();
    return OnBoard(c) ? c : nullptr;
}

bool KeyboardPlay::BoardTakesKeys() const {
    Character* c = Selected();
    return c && engine::UiRouter::WorldReachable(engine(), c->object().position());
}

void KeyboardPlay::Select(int step) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    const int n = static_cast<int>(gm->characters.size());
    // At most one full round: with nobody on the board it ends where it began, and an empty list
    // skips the modulo by zero.
    for (int tried = 0; tried < n; ++tried) {
        // C++ keeps the sign of the dividend in %, hence the second modulo: with 3 characters,
        // index 0 and step -1, (-1 + 3) % 3 gives 2.
        selected = ((selected + step) % n + n) % n;
        if (OnBoard(gm->characters[static_cast<std::size_t>(selected)].Get())) return;
    }
}

bool KeyboardPlay::TakeKey(engine::Key key, bool shift) {
    using engine::Key;
    if (!BoardTakesKeys()) return false;
    Directions d = Directions::none;
    switch (key) {
        case Key::Up: d = Directions::up; break;
        case Key::Down: d = Directions::down; break;
        case Key::Left: d = Directions::left; break;
        case Key::Right: d = Directions::right; break;
        case Key::Tab: Select(shift ? -1 : 1); return true;
        default: return false;
    }
    // The swipe's own path: the character's movement decides whether the board takes it now.
    if (swipeDetection && swipeDetection->OnPlayerSwipe.HasSubscribers())
        swipeDetection->OnPlayerSwipe.Raise(&Selected()->object(), d);
    // Taken even when nobody listens, so the arrow does not also move the interface's focus.
    return true;
}

void KeyboardPlay::OnUpdate() {
    if (!marker) return;
    // An undo can bring back a character that ran off; a selected one that ran off passes it on.
    if (!Selected()) Select(1);
    Character* c = Selected();
    auto* gm = GameManager::Instance();
    const bool show = c && gm && !gm->isGameFinished;
    if (marker->activeSelf() != show) marker->SetActive(show);
    if (show) marker->SetPosition(c->object().position());
}

}  // namespace Heistgrid
