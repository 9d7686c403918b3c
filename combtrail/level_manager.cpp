/*
 * Turns one level's text into a set-up board: tile statuses go to the grid, the start box to the
 * bee, and the solution to the game manager and the tutorial. `GridManager::Init` calls it once
 * the tiles exist and before the game manager decides about arrows and hint.
 */
#include "combtrail/level_manager.h"

#include <filesystem>

#include "combtrail/bee.h"
#include "combtrail/demo_manager.h"
#include "combtrail/game_manager.h"
#include "combtrail/grid_manager.h"
#include "combtrail/rules/level_verifier.h"
#include "combtrail/tile_script.h"
#include "platform/core/content.h"
#include "platform/core/content_faults.h"

using Combtrail::LevelReader;

namespace {
const char* const kUnplayable = "This level could not be loaded.";
}  // namespace

// Used in messages only; reading takes `levelFile` as it is. "combtrail/levels.txt" becomes
// "content/combtrail/levels.txt".
std::string LevelManager::FileName() const {
    return std::filesystem::path(levelFile).is_absolute() ? levelFile : "content/" + levelFile;
}

void LevelManager::Fault(const std::string& problem) const { engine::ContentFaults::ReportUnplayable(FileName() + ": " + problem, kUnplayable); }

bool LevelManager::ReadFile(int levelNo) {
    if (!gridManager) return false;
    std::string error;
    auto text = engine::Content::ReadText(levelFile, error);
    if (!text) {
        engine::ContentFaults::ReportUnplayable(error, kUnplayable);
        return false;
    }
    const LevelReader::Result read = LevelReader::Read(*text, levelNo, gridManager->rows, gridManager->cols);
    SetRows(read.level.tokens);
    auto* gm = Combtrail::GameManager::Instance();
    if (read.level.start >= 0 && gm && gm->bee) {
        // Must follow `SetRows`: this marks the start box visited, and a status from that box's
        // token would overwrite the mark.
        gm->bee->SetBeeCurrentTile(read.level.start);
        if (auto* tile = gridManager->Tile(read.level.start)) gm->bee->object().SetPosition(tile->object().position());
    }
    if (!read.ok()) {
        Fault(read.error);
        return false;
    }
    // A solution that does not win would leave the played hint stuck under its cover: the level is
    // played by hand only.
    const auto check = Combtrail::LevelVerifier::CheckSolution(read.level, gridManager->rows, gridManager->cols);
    // Reported as a plain fault, not an unplayable one, because the level still starts.
    if (!check.wins)
        engine::ContentFaults::Report(FileName() + ": level " + std::to_string(levelNo) + ": " + check.problem + "; its hint is not offered");
    if (gm) {
        gm->SetHintOffered(check.wins);
        gm->stepsInSolution = static_cast<int>(read.level.solution.size());
        // Playback empties its own queue, so the tutorial gets a separate copy. Both are filled
        // even when the solution does not win; the hint flag alone keeps playback from starting.
        for (Combtrail::Directions d : read.level.solution) {
            gm->solution.push_back(d);
            if (gm->demoManager) gm->demoManager->solution.push_back(d);
        }
    }
    return true;
}

// Token 10 sets grid tile 10. A token without a status leaves its tile unchanged, and tokens past
// the grid's end are ignored by `ChangeTileImage`.
void LevelManager::SetRows(const std::vector<LevelReader::Token>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (auto status = LevelReader::StatusOf(tokens[i])) gridManager->ChangeTileImage(static_cast<int>(i), *status);
}
