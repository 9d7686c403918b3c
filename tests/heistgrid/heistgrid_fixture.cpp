/*
 * Starts Heistgrid through its module and turns moves on the board into touches on the headless
 * runner. A test starts play, calls Continue to leave the loading panel, then repeats SwipeOn and
 * Settle and reads the outcome through gm, At and Thief. These look their objects up in the
 * running engine on each call, so a pointer from them must not be kept across a restart.
 */
#include "heistgrid_fixture.h"

#include "heistgrid/character_movement.h"
#include "heistgrid/heistgrid_game.h"
#include "heistgrid/level_manager.h"
#include "platform/video/camera.h"
#include "platform/ui/ui_layout.h"

using namespace engine;
using Heistgrid::Directions;

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The setter uses the LevelManager it finds without a check, so it must run after the play screen
// is built.
HeistgridFixture::HeistgridFixture()
    : GameFixture(Heistgrid::HeistgridGame::Module(), "HeistgridPlay",
                  [](Engine& e, const std::string& file) { e.FindFirst<Heistgrid::LevelManager>()->levelFile = file; }) {}

void HeistgridFixture::StartPlay(const std::string& levels, int level) {
    // The text takes effect at the next start, so it is set before the game is launched.
    UseLevels(levels);
    StartPlay(level);
}

void HeistgridFixture::Continue() {
    ASSERT_TRUE(runner->RunUntil([&] { return Shown("Canvas/LoaderPanel/ContinueBtn"); }, 200));
    ASSERT_TRUE(runner->TapObject("Canvas/LoaderPanel/ContinueBtn"));
    ASSERT_FALSE(Shown("Canvas/LoaderPanel"));
}

Heistgrid::GameManager* HeistgridFixture::gm() { return engine().FindFirst<Heistgrid::GameManager>(); }

Character* HeistgridFixture::At(int row, int col) {
    for (auto* c : engine().FindAll<Character>())
        if (c->myPosition[0] == row && c->myPosition[1] == col) return c;
    return nullptr;
}

Character* HeistgridFixture::Thief() {
    for (auto* c : engine().FindAll<Character>())
        if (c->myCharacter == CharacterType::thief) return c;
    return nullptr;
}

void HeistgridFixture::SwipeOn(Character* c, Directions d, float pixels, double seconds) {
    ASSERT_NE(c, nullptr);
    auto r = UiLayout::ScreenRect(c->object(), engine().FindFirst<Camera>());
    ASSERT_TRUE(r.has_value());
    float x = r->x + r->w / 2, y = r->y + r->h / 2;
    float dx = 0, dy = 0;
    if (d == Directions::left) dx = -pixels;
    if (d == Directions::right) dx = pixels;
    if (d == Directions::up) dy = -pixels;  // screen y grows downward
    if (d == Directions::down) dy = pixels;
    runner->Swipe(x, y, x + dx, y + dy, seconds);
}

void HeistgridFixture::Settle() {
    runner->RunUntil(
        [&] {
            if (gm()->currentState != State::isTakingInput) return false;
            // A finished game ends the wait at once, whatever the movement flags say.
            if (gm()->isGameFinished) return true;
            for (auto* c : engine().FindAll<CharacterMovement>())
                if (c->isMoving) return false;
            return true;
        },
        600);
    runner->RunFrames(2);
}
