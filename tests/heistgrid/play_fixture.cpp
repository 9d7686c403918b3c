/*
 * Runs a headless Heistgrid on level text that the test supplies through a temporary file.
 * StartPlay stores the level and hands the play screen to StartScreens, which writes the file,
 * points the level manager at it and builds the runner. Continue, SwipeOn and Settle then play on
 * that runner, and TearDown destroys it before removing the file. The playing and look-up helpers
 * use the runner without a check, so a start must come first.
 */
#include "play_fixture.h"

#include <unistd.h>

#include <fstream>

#include "heistgrid/character_movement.h"
#include "heistgrid/level_manager.h"
#include "heistgrid/screens/play_screen.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/video/camera.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

using namespace engine;

// Every line gets its own line end, the last one too, so the line number stays equal to the level
// number.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

void PlayFixture::TearDown() {
    runner.reset();
    if (!levelsFile.empty()) std::filesystem::remove(levelsFile);
    Log::SetEcho(true);
}

void PlayFixture::StartScreens(std::vector<ScreenDef> screens, const std::string& levels) {
    Log::SetEcho(false);
    // Leaves in the log just what this start writes, so a test can count its errors.
    Log::Clear();
    if (!levels.empty()) {
        // The process id and the test's name keep tests that run at the same time from sharing a
        // file.
        levelsFile = std::filesystem::temp_directory_path() /
                     ("heistgrid_levels_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the game reads it. A second start in the same test overwrites the file.
        std::ofstream(levelsFile) << levels;
        for (auto& s : screens) {
            if (s.name != "HeistgridPlay") continue;
            // Copied into the layout function, which can run after this loop has ended.
            std::string file = levelsFile.string();
            s.layout = [file](Engine& e) {
                Heistgrid::PlayScreen::Build(e);
                e.FindFirst<Heistgrid::LevelManager>()->levelFile = file;
            };
        }
    }
    GameHost::Config config;
    config.screens = std::move(screens);
    config.store = std::move(prefill_);
    prefill_ = std::make_unique<MemoryStore>();  // for the next start
    runner = std::make_unique<HeadlessRunner>(std::move(config));
}

void PlayFixture::StartPlay(const std::string& levels, int level) {
    // Must come before StartScreens, which moves the filled store into the game.
    Prefill().SetInt("selected_level", level);
    StartScreens({Heistgrid::PlayScreen::Def()}, levels);
}

void PlayFixture::Continue() {
    ASSERT_TRUE(runner->RunUntil([&] { return Shown("Canvas/LoaderPanel/ContinueBtn"); }, 200));
    ASSERT_TRUE(runner->TapObject("Canvas/LoaderPanel/ContinueBtn"));
    ASSERT_FALSE(Shown("Canvas/LoaderPanel"));
}

Heistgrid::GameManager* PlayFixture::gm() { return runner->engine().FindFirst<Heistgrid::GameManager>(); }

Character* PlayFixture::At(int row, int col) {
    for (auto* c : runner->engine().FindAll<Character>())
        if (c->myPosition[0] == row && c->myPosition[1] == col) return c;
    return nullptr;
}

Character* PlayFixture::Thief() {
    for (auto* c : runner->engine().FindAll<Character>())
        if (c->myCharacter == CharacterType::thief) return c;
    return nullptr;
}

void PlayFixture::SwipeOn(Character* c, Directions d, float pixels, double seconds) {
    // An ASSERT returns from this helper alone: for a null character the failure is recorded,
    // nothing is swiped and the test goes on.
    ASSERT_NE(c, nullptr);
    auto r = UiLayout::ScreenRect(c->object(), runner->engine().FindFirst<Camera>());
    ASSERT_TRUE(r.has_value());
    float x = r->x + r->w / 2, y = r->y + r->h / 2;
    float dx = 0, dy = 0;
    if (d == Directions::left) dx = -pixels;
    if (d == Directions::right) dx = pixels;
    if (d == Directions::up) dy = -pixels;  // screen y grows downward
    if (d == Directions::down) dy = pixels;
    runner->Swipe(x, y, x + dx, y + dy, seconds);
}

void PlayFixture::Settle() {
    runner->RunUntil(
        [&] {
            if (gm()->currentState != State::isTakingInput) return false;
            if (gm()->isGameFinished) return true;
            for (auto* c : runner->engine().FindAll<CharacterMovement>())
                if (c->isMoving) return false;
            return true;
        },
        600);
    runner->RunFrames(2);
}

std::string PlayFixture::TextOf(const std::string& path) {
    Object* o = runner->engine().FindPath(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing label gives a text that names its path, so a failed comparison shows what was not
    // found.
    return t ? t->text : "<no label at " + path + ">";
}

bool PlayFixture::Shown(const std::string& path) {
    Object* o = runner->engine().FindPath(path);
    return o && o->activeInHierarchy();
}
