/*
 * Implements the helpers that Combtrail tests use to start the game, tap arrows and read the
 * board. Level text has to be put in place before the base fixture starts the game, so both start
 * methods do that first. The helpers look up the bee and the grid afresh on each call and keep no
 * pointers between runs.
 */
#include "combtrail_fixture.h"

#include "combtrail/combtrail_game.h"
#include "combtrail/grid_manager.h"
#include "combtrail/level_manager.h"
#include "combtrail/rules/direction_names.h"
#include "combtrail/tile_script.h"
#include "platform/audio/null_audio_device.h"

using namespace engine;
using Combtrail::Directions;

// Rows {"0,-", "0,0"} with start 1 and solution "Right" give
// Level#::#test#::#0,-#:#0,0#::#Start#:#1#::#Solution#:#Right. There is no line break at the end,
// so callers that join several levels add their own. The start number counts tiles from 1.
std::string LevelLine(const std::vector<std::string>& rows, int start, const std::string& solution) {
    std::string grid;
    for (std::size_t i = 0; i < rows.size(); ++i) grid += (i ? "#:#" : "") + rows[i];
    return "Level#::#test#::#" + grid + "#::#Start#:#" + std::to_string(start) + "#::#Solution#:#" + solution;
}

// The callback uses the level manager without a null check, so it has to run on a screen that has
// one.
CombtrailFixture::CombtrailFixture()
    : GameFixture(Combtrail::CombtrailGame::Module(), "CombtrailPlay",
                  [](Engine& e, const std::string& file) { e.FindFirst<LevelManager>()->levelFile = file; }) {}

void CombtrailFixture::StartPlay(int level, const std::string& levels) {
    UseLevels(levels);
    // The qualified name matters: a plain StartPlay(level) would pick this method again through
    // its default argument and never return.
    GameFixture::StartPlay(level);
}

void CombtrailFixture::StartGame(const std::string& levels) {
    UseLevels(levels);
    GameFixture::StartGame();
}

Combtrail::GameManager* CombtrailFixture::gm() { return Combtrail::GameManager::Instance(); }

Combtrail::Bee* CombtrailFixture::bee() { return engine().FindFirst<Combtrail::Bee>(); }

bool CombtrailFixture::TapArrow(Directions d) {
    return runner->TapObject("Arrows/" + std::string(Combtrail::DirectionNames::Name(d)));
}

void CombtrailFixture::Settle() {
    // A missing bee counts as not settled, so the wait goes on until one exists and is idle, or
    // 600 frames have passed.
    runner->RunUntil([&] { return bee() && !bee()->IsMoving(); }, 600);
    runner->RunFrames(1);
}

std::vector<std::string> CombtrailFixture::Played() {
    // The cast is unchecked and relies on the test host running with the null audio device.
    auto& device = static_cast<NullAudioDevice&>(runner->host().audio());
    std::vector<std::string> out;
    for (const auto& shot : device.Played()) out.push_back(shot.clip);
    // Emptied after copying, so that the next call returns new clips only.
    device.ClearPlayed();
    return out;
}

std::vector<Directions> CombtrailFixture::ShownArrows() {
    std::vector<Directions> out;
    for (Directions d : Combtrail::kAllDirections)
        if (Shown("Arrows/" + std::string(Combtrail::DirectionNames::Name(d)))) out.push_back(d);
    return out;
}

// Tile (1, 0) on a board of 8 columns is index 1 x 8 + 0 = 8. The result -99 means no grid or no
// tile, which keeps it apart from -1, the status of a tile that no token reached.
int CombtrailFixture::Status(int row, int col) {
    auto* grid = engine().FindFirst<GridManager>();
    auto* tile = grid ? grid->Tile(row * grid->cols + col) : nullptr;
    return tile ? tile->Status() : -99;
}
