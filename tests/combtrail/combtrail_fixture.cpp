/*
 * Sets up a headless Combtrail game for the tests and gives them short ways to act on it and read
 * it. Values put in through Prefill must come before StartPlay or StartGame, because Start hands
 * that store to the new host; the helpers after that work on the running engine and need a runner.
 * A test's own level text goes through a temporary file, which TearDown removes.
 */
#include "combtrail_fixture.h"

#include <unistd.h>

#include <fstream>

#include "combtrail/combtrail_screens.h"
#include "combtrail/grid_manager.h"
#include "combtrail/level_manager.h"
#include "combtrail/rules/direction_names.h"
#include "combtrail/screens/play_screen.h"
#include "combtrail/tile_script.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

using namespace engine;
using Combtrail::Directions;

// Fields are parted by "#::#" and the items within a field by "#:#". Rows "a" and "b" with start 9
// and solution "Right" give "Level#::#test#::#a#:#b#::#Start#:#9#::#Solution#:#Right", which is
// five fields.
std::string LevelLine(const std::vector<std::string>& rows, int start, const std::string& solution) {
    std::string grid;
    for (std::size_t i = 0; i < rows.size(); ++i) grid += (i ? "#:#" : "") + rows[i];
    return "Level#::#test#::#" + grid + "#::#Start#:#" + std::to_string(start) + "#::#Solution#:#" + solution;
}

void CombtrailFixture::TearDown() {
    // The game goes first, so nothing is still running on the level file when it is removed.
    runner.reset();
    if (!levelsFile.empty()) std::filesystem::remove(levelsFile);
    Log::SetEcho(true);
}

void CombtrailFixture::Start(std::vector<ScreenDef> screens, const std::string& levels) {
    Log::SetEcho(false);
    // Log and fault count are shared by the whole process; clearing them lets a test count only
    // its own errors.
    Log::Clear();
    ContentFaults::ResetForTests();
    if (!levels.empty()) {
        // Process id and test name keep tests that run side by side from sharing a file. A second
        // start within one test overwrites it.
        levelsFile = std::filesystem::temp_directory_path() /
                     ("combtrail_levels_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        std::ofstream(levelsFile) << levels;
        for (auto& s : screens) {
            // Only the play screen has a LevelManager to redirect. Its layout is wrapped: the
            // normal build runs first, since the manager must exist before its file can be set.
            // The path is captured by value because the layout runs after this loop has ended.
            if (s.name != "CombtrailPlay") continue;
            std::string file = levelsFile.string();
            s.layout = [file](Engine& e) {
                Combtrail::PlayScreen::Build(e);
                e.FindFirst<LevelManager>()->levelFile = file;
            };
        }
    }
    GameHost::Config config;
    config.screens = std::move(screens);
    config.store = std::move(prefill_);
    // A fresh store keeps Prefill usable and makes a second start begin without the first one's
    // values.
    prefill_ = std::make_unique<MemoryStore>();
    // A runner still held from an earlier start is destroyed only after the new one has been
    // built.
    runner = std::make_unique<HeadlessRunner>(std::move(config));
}

void CombtrailFixture::StartPlay(int level, const std::string& levels) {
    Prefill().SetInt("selected_level", level);
    Start({Combtrail::PlayScreen::Def()}, levels);
}

void CombtrailFixture::StartGame(const std::string& levels) { Start(Combtrail::CombtrailScreens::List(), levels); }

Combtrail::GameManager* CombtrailFixture::gm() { return Combtrail::GameManager::Instance(); }

Combtrail::Bee* CombtrailFixture::bee() { return runner->engine().FindFirst<Combtrail::Bee>(); }

bool CombtrailFixture::TapArrow(Directions d) {
    return runner->TapObject("Arrows/" + std::string(Combtrail::DirectionNames::Name(d)));
}

void CombtrailFixture::Settle() {
    // Stops at once if the bee is idle, so the tap that starts a flight has to come first.
    // Reaching the limit is not reported here.
    runner->RunUntil([&] { return bee() && !bee()->IsMoving(); }, 600);
    runner->RunFrames(1);
}

bool CombtrailFixture::Shown(const std::string& path) {
    Object* o = runner->engine().FindPath(path);
    // Counts as hidden when any parent is inactive, and also when the path does not exist.
    return o && o->activeInHierarchy();
}

std::string CombtrailFixture::TextOf(const std::string& path) {
    Object* o = runner->engine().FindPath(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    // The placeholder names the path, so a failed comparison shows which label was missing.
    return t ? t->text : "<no label at " + path + ">";
}

std::vector<std::string> CombtrailFixture::Played() {
    auto& device = static_cast<NullAudioDevice&>(runner->host().audio());
    std::vector<std::string> out;
    for (const auto& shot : device.Played()) out.push_back(shot.clip);
    // The names are copied before the list is emptied; each call therefore covers only the time
    // since the one before.
    device.ClearPlayed();
    return out;
}

std::vector<Directions> CombtrailFixture::ShownArrows() {
    std::vector<Directions> out;
    for (Directions d : Combtrail::kAllDirections)
        if (Shown("Arrows/" + std::string(Combtrail::DirectionNames::Name(d)))) out.push_back(d);
    return out;
}

int CombtrailFixture::Status(int row, int col) {
    auto* grid = runner->engine().FindFirst<GridManager>();
    // Tiles are stored row by row: with 8 columns, (2, 4) is index 2 x 8 + 4 = 20. The -99 for a
    // missing tile differs from the -1, 1 and 2 the tests expect of real ones.
    auto* tile = grid ? grid->Tile(row * grid->cols + col) : nullptr;
    return tile ? tile->Status() : -99;
}
